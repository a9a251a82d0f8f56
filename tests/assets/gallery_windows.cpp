/*
 * Builds the test dialog from its skin element and title once the base dialog has initialised,
 * then layers the optional init and paint callbacks over the base behaviour.
 */
#include "gallery_windows.h"

#include "platform/ui/device_context.h"

namespace gallery {

// --- Dialog ---

bool Dialog::OnInitDialog() {
  bool result = HomeBaseDialog::OnInitDialog();
  LayoutFromSkin(element);
  ui::SetWindowText(Handle(), title);
  if (init) init(*this);
  return result;
}

void Dialog::DrawClient(ui::DeviceContext& dc, const ui::Rect& client) {
  HomeBaseDialog::DrawClient(dc, client);
  if (paint) paint(*this, dc, client);
}

}  // namespace gallery
