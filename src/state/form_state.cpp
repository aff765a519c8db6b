// Starting a load over, and putting back what a failed load replaced.
#include "form_state.h"

#include <utility>

namespace catena {
namespace {

void touchLists(LoadedState& state) {
    for (DisplayList* list : {&state.List1, &state.List2, &state.List3, &state.List4, &state.List5})
        list->Touch();
}

// Swaps the loaded part of the form with `other`, keeping the form's List3 handler in place.
void swapLoaded(FormState& form, LoadedState& other) {
    std::function<void()> handler = form.List3.TakeSelectionHandler();
    std::swap(static_cast<LoadedState&>(form), other);
    form.List3.SetSelectionHandler(std::move(handler));
    other.List3.SetSelectionHandler({});
    touchLists(form);
}

} // namespace

LoadedState TakeLoadedState(FormState& form) {
    LoadedState taken;
    swapLoaded(form, taken);
    return taken;
}

void RestoreLoadedState(FormState& form, LoadedState&& saved) {
    swapLoaded(form, saved);
}

} // namespace catena
