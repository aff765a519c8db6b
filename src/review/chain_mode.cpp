/*
 * Sets both chain-mode marks on each choice, so that exactly one stays checked, and opens help
 * pages through the platform.
 */
#include "chain_mode.h"

namespace catena {

void SelectSimpleChain(FormState& form) {
    form.mCatenaSemplice.Checked = true;
    form.mCatenaDoppia.Checked = false;
}

void SelectDoubleChain(FormState& form) {
    form.mCatenaSemplice.Checked = false;
    form.mCatenaDoppia.Checked = true;
}

void OpenHelpPage(const FormState& form, Platform& platform, std::string_view page) {
    // Nothing is put between the two parts, so HelpSiteBase must bring its own final "/".
    const std::string address = form.HelpSiteBase + std::string(page);
    if (std::string reason; !platform.OpenAddress(address, reason))
        platform.ShowFailure(
            {.kind = FailureKind::OpenHelpPage, .path = address, .detail = reason});
}

} // namespace catena
