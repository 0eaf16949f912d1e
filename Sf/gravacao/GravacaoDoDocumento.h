#pragma once
// What the save of a financial document keeps from its before-posting work for what follows the
// posting, in the same save.
class TEdicaoDocFinanceiro;

namespace sf {

// A cost-centre transfer row was inserted by the save in progress (set before the master is
// posted, read after it).
bool DoctrfIncluido(const TEdicaoDocFinanceiro &editor);

} // namespace sf
