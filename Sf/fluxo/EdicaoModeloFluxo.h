#pragma once
// "Edição modelo de fluxo de caixa agrupável": a cash-flow model, its number and name, and its
// lines in order, each with its title, its combination of signed category patterns, its kind and
// whether it totals; saved together.
#include "Repositorio/forms/edicao/EdicaoBase.h"

#include <QStringList>

class TDBChave;
class TDBEdicao;
class TGradeEdicao;
class TwwDBComboBox;

class TEdicaoModeloFluxo : public TEdicaoBase {
    Q_OBJECT
public:
    explicit TEdicaoModeloFluxo(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    ~TEdicaoModeloFluxo() override;

    TDBChave *edtNumero = nullptr;
    TDBEdicao *edtDescricao = nullptr;
    TGradeEdicao *wwDBGrid1 = nullptr;
    TwwDBComboBox *cbxTipo = nullptr;
    TwwDBComboBox *cbxTotalizador = nullptr;
    db::Dataset qryItens{QStringLiteral("qryItens")};
    db::DataSource dtsItens{&qryItens};
};

namespace sf {

void AbrirEdicaoModeloFluxo(std::unique_ptr<TSolicitante> solicitante = {});

// One signed item of a line's combination: "+" adds the categories the pattern matches, "-"
// subtracts them; the pattern is a LIKE pattern over the category code, with no wildcard added.
struct ItemDaCombinacao {
    int sinal = 1;
    QString padrao;
    bool operator==(const ItemDaCombinacao &) const = default;
};

// The items of a combination, split as a comma-separated text list (commas or blanks; a quoted
// item may hold both). An item whose first character is neither sign is left out.
std::vector<ItemDaCombinacao> ItensDaCombinacao(const QString &combinacao);

} // namespace sf
