#pragma once
#include "Repositorio/forms/janela/Janela.h"
#include "platform/db/Dataset.h"

class QPushButton;
class TDBEdicao;
class TDBEdicaoPesquisa;
namespace db {
class DataSource;
}

// "Endereço de entrega" of a document: the eight delivery columns (ENDENT, NUMENT, COMPENT,
// BAIRROENT, CIDADEENT, ESTADOENT, CEPENT, FONEENT) of the caller's row, edited in place with
// no save of its own. The state comes from the shared state list; the cities offered are those
// of the state the row holds when the city box is entered, and the city may stay blank.
//
// The document editor creates it once (it owns it) over its master data source and shows it
// modally from its link "Endereço de entrega".
class TEdicaoEnderecoEntrega : public TJanela {
    Q_OBJECT
public:
    TEdicaoEnderecoEntrega(QWidget *dono, db::DataSource *fonte);

    TDBEdicao *edtEndent = nullptr;
    TDBEdicao *edtNument = nullptr;
    TDBEdicao *edtCompent = nullptr;
    TDBEdicao *edtBairroent = nullptr;
    TDBEdicaoPesquisa *edtCidadeent = nullptr;
    TDBEdicaoPesquisa *edtEstadoent = nullptr;
    TDBEdicao *edtCepent = nullptr;
    TDBEdicao *edtFoneent = nullptr;
    QPushButton *btnFechar = nullptr;

    // The cities of the row's state, by name.
    db::Dataset qryCidades{QStringLiteral("qryCidades")};
    // The states when the shared lookup module is not there.
    db::Dataset qryEstados{QStringLiteral("qryEstados")};

    // Entering the city box: its list becomes the cities of the current ESTADOENT.
    void edtCidadeentEnter();
    void btnFecharClick();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    db::DataSource *fonte_;
};
