namespace vantoro {}
