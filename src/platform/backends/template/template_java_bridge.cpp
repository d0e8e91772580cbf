/*
 * Each override only forwards to fail(), which reports the operation and then throws JavaError, so
 * none of them returns a value.
 */
#include "platform/backends/template/template_java_bridge.h"

#include <string>

namespace vantoro {

JavaRef TemplateJavaBridge::lookUpClass(std::string_view name) { fail("find class", name); }

JavaValue TemplateJavaBridge::readField(JavaRef, Scope, std::string_view name, JavaType) { fail("read field", name); }

JavaValue TemplateJavaBridge::invoke(JavaRef, Scope, std::string_view method, const JavaArgs&, JavaType) {
    fail("call", method);
}

void TemplateJavaBridge::fail(std::string_view operation, std::string_view member) {
    // The report names just the operation; the error adds the member, as in "call" plus the
    // method's name.
    notAvailable_.report("java bridge", operation);
    throw JavaError(notAvailableText("java bridge", std::string(operation) + " " + std::string(member)));
}

}  // namespace vantoro
