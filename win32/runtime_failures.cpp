// The C++ runtime reports a failure inside the standard library (a string
// longer than it can hold, an index past the end) through these helpers. Its
// own versions throw std::length_error and its kin, whose reference-counted
// message strings bring the runtime's whole old string implementation (and
// with it std::random_device) into a program: about a fifth of each shipped
// program. Neither program tells these exceptions apart: vsflip.exe catches
// everything at its entry point and around each dialog message (the run or
// the dialog ends as failed), vsflipcmd.exe catches std::exception in main and
// prints what(). So these raise one light exception that keeps the runtime's
// message, and a program linked with them (cmake/shipped-program.cmake) never
// takes the runtime's versions.

#include <exception>
#include <new>

namespace vsflip {
namespace {

class LibraryFailure final : public std::exception {
 public:
  explicit LibraryFailure(const char* message) noexcept : m_message(message) {}
  const char* what() const noexcept override { return m_message; }

 private:
  const char* m_message;
};

}  // namespace
}  // namespace vsflip

namespace std {

void __throw_bad_alloc() { throw bad_alloc(); }
void __throw_bad_array_new_length() { throw bad_array_new_length(); }
void __throw_bad_cast() { throw bad_cast(); }
void __throw_bad_typeid() { throw bad_typeid(); }
void __throw_bad_exception() { throw bad_exception(); }
void __throw_logic_error(const char* message) { throw vsflip::LibraryFailure(message); }
void __throw_domain_error(const char* message) { throw vsflip::LibraryFailure(message); }
void __throw_invalid_argument(const char* message) { throw vsflip::LibraryFailure(message); }
void __throw_length_error(const char* message) { throw vsflip::LibraryFailure(message); }
void __throw_out_of_range(const char* message) { throw vsflip::LibraryFailure(message); }
// The format's arguments (the index and the size) are left out of the message.
void __throw_out_of_range_fmt(const char* format, ...) { throw vsflip::LibraryFailure(format); }
void __throw_runtime_error(const char* message) { throw vsflip::LibraryFailure(message); }
void __throw_range_error(const char* message) { throw vsflip::LibraryFailure(message); }
void __throw_overflow_error(const char* message) { throw vsflip::LibraryFailure(message); }
void __throw_underflow_error(const char* message) { throw vsflip::LibraryFailure(message); }

}  // namespace std
