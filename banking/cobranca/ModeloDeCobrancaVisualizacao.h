#pragma once
// The data form the report designer shows beside a collection file's model: the datasets and
// fields the generator binds ("frpCampos" the header row, "frpRegistro" the receivables,
// "frpTrailler" the totals, "frpDigitoNossoNumero" the bank number's check digit; for the booklet
// also "frpRegistro10" a customer and "frpRegistro12" his lines of pieces), opened on the account
// or portfolio with no batch, so the model is laid out over the names its file prints.
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"

namespace db {
class Connection;
}

class TModeloDeCobrancaVisualizacao : public TVisualizacaoDeRelatorio {
    Q_OBJECT
public:
    // `carteira` 0: the account's own file; `carne`: the payment booklet's.
    TModeloDeCobrancaVisualizacao(QWidget *dono, db::Connection &conexao, int conta, int carteira, bool carne);
    db::Dataset Header{QStringLiteral("Header")};
    db::Dataset Registro{QStringLiteral("Registro")};
    db::Dataset Trailler{QStringLiteral("Trailler")};
    // the booklet's: the header with the branch's address, a customer, his lines
    db::Dataset HeaderDoCarne{QStringLiteral("HeaderCarne")};
    db::Dataset Registro10{QStringLiteral("Registro10")};
    db::Dataset Registro12{QStringLiteral("Registro12")};
};
