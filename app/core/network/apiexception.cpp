/*
 * Turns any caught failure into the text the user sees by rethrowing the stored exception to learn
 * its type; a null pointer gets the generic text.
 */
#include "core/network/apiexception.h"

#include "core/storage/securestore.h"

namespace velk
{

QString failureText(const std::exception_ptr &error)
{
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const ApiException &e) {
        return e.toString();
    } catch (const SecureStoreError &e) {
        return e.message();
    } catch (...) {
    }
    return ApiTexts::generic;
}

} // namespace velk
