#pragma once
// The window both entries from purchase notes share (subassemblies and tyres): the purchase lines
// after a chosen day, the chosen ones spread into one preview row per whole unit bought, each typed
// by the operator, and then the units made by the item they came from, in one transaction. A
// refused run keeps the preview as typed.
#include "Repositorio/forms/janela/Janela.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"

#include <QHash>
#include <QStringList>

class QPushButton;
class TCampoDeData;
class TGradeEdicao;
namespace db {
class Connection;
}
namespace ui {
class DatasetGrid;
}

// What tells one entry from the other.
struct TTextosDaEntrada {
    QString nome;          // the window's object name, also the handlers' prefix ("T" + nome)
    QString titulo;
    QString nomeDaPrevia;  // the preview dataset's name
    QString gradeDaPrevia; // the preview grid's object name
    QString unidade;       // the purchase list's column group ("Pneu", "Subconjunto")
    QString gerar, incluir; // the captions of the two steps' buttons
    QString abandonar;      // the close question while a preview waits
};

class TEntradaDaCompra : public TJanela {
    Q_OBJECT
public:
    db::Dataset qryCompras{QStringLiteral("qryCompras")};
    db::DataSource dtsCompras{&qryCompras};
    db::Dataset qryPrevia;
    db::DataSource dtsPrevia{&qryPrevia};

    TCampoDeData *edtData = nullptr;
    ui::DatasetGrid *grdCompras = nullptr;
    TGradeEdicao *grdPrevia = nullptr;
    QPushButton *btnGerar = nullptr, *btnIncluir = nullptr, *btnLimpar = nullptr, *btnFechar = nullptr;

    // The purchase list after the chosen day, and the choosing step.
    void Recarregar();
    void edtDataChange();
    void btnGerarClick();
    void btnIncluirClick();
    void btnLimparClick();
    // Whether the preview is being typed (the purchase list disabled).
    bool Digitando() const;

protected:
    // Builds the window; the derived one then fills the preview's columns and calls Iniciar.
    TEntradaDaCompra(QWidget *dono, std::unique_ptr<TSolicitante> solicitante, const TTextosDaEntrada &textos, const QString &consultaDasCompras,
                     const QString &consultaDaPrevia);
    // Customisation and the first list, of the server's day.
    void Iniciar();
    void Etapa(bool digitando);
    void FormCloseQuery(bool &podeFechar) override;

    // The purchase rows (0-based) the preview is made of; none does nothing.
    virtual QList<int> LinhasEscolhidas() = 0;
    // The preview fields each unit hands to IncluirItem, in this order.
    virtual QStringList CamposDaLinha() const = 0;
    // Makes the units of one purchase item, in the caller's transaction.
    virtual void IncluirItem(db::Connection &conexao, int item, const QVariant &produto, const QVariant &local, const QList<QStringList> &linhas) = 0;

private:
    TTextosDaEntrada textos_;
};
