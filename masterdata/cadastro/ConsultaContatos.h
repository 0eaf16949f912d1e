#pragma once
#include "Repositorio/forms/janela/Janela.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"

class QPushButton;
namespace ui {
class DatasetGrid;
}

// "Consulta contatos": the contacts of one registration, read only, with its name in the
// caption. The purchasing quotation map opens it modally for the supplier of its current line.
class TConsultaContatos : public TJanela {
    Q_OBJECT
public:
    TConsultaContatos(QWidget *dono, int numcad);

    db::Dataset qryContatos{QStringLiteral("qryContatos")};
    db::DataSource dtsContatos{&qryContatos};
    db::Dataset qryCadastro{QStringLiteral("qryCadastro")};
    ui::DatasetGrid *grdContatos = nullptr;
    QPushButton *btnFechar = nullptr;

    void btnFecharClick();

protected:
    // Enter on the window itself moves to the next control.
    void keyPressEvent(QKeyEvent *evento) override;
};

// Shows the contacts of `numcad` modally and frees the window.
void ConsultarContatos(QWidget *dono, int numcad);
