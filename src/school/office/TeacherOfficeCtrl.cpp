/*
 * Shows the office-not-open message, or nothing while no UIRoot exists.
 */
#include "school/office/TeacherOfficeCtrl.h"

#include "ui/root/UIRoot.h"

namespace chalk {

void TeacherOfficeCtrl::ShowCanNotEnterMsg() const {
  if (UIRoot* root = UIRoot::Instance()) root->ShowMessageCenter("办公室还未开放");
}

}  // namespace chalk
