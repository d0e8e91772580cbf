-- wrk: the banner exchange as the game sends it, a form POST of the device profile.
wrk.method = "POST"
wrk.headers["Content-Type"] = "application/x-www-form-urlencoded"
wrk.body = "id=3f0c9d2e-8a41-4b6f-9c1d-2e7a5b8c0f13&AppId=1113&appver=1.0&osver=Linux+6.1&model=Desktop&appname=Vantoro&language=English"
