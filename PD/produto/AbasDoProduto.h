#pragma once
// The tabs of the product editor. The editor makes every tab with its own controls; the parts of
// the register built later (detail grids, taxes, extra fields, prices) add theirs to a tab by its
// caption, and each editor runs them once as it is built, after its own controls of that tab.
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QWidget;
class TEdicaoProduto;

namespace pd {

using TPreencherAba = std::function<void(TEdicaoProduto &editor, QWidget &pagina)>;

// The tabs' captions, in the order the editor shows them.
const QStringList &AbasDoProduto();
// False for a caption that is not one of the tabs.
bool RegistrarAbaDoProduto(const QString &aba, TPreencherAba preencher);
std::vector<TPreencherAba> PreenchimentosDaAba(const QString &aba);
// Tests take their fillers out again.
void LimparAbasDoProduto();
// Counts the clearings, so a module registers its fillers once between two.
int GeracaoDasAbasDoProduto();

}
