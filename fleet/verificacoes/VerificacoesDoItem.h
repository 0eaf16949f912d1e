#pragma once
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"

#include <QDialog>
#include <QVariant>

class QCheckBox;
class QPushButton;
class TGradeEdicao;
namespace db {
class Connection;
}

// The rows hanging from one item, chosen by a mark in a list held by the dialog ("Marca", 1 for
// a row already linked when the list was read); nothing reaches the database before "OK", which
// writes every mark in one transaction. A failed "OK" is rolled back, shown, and the dialog
// stays open with its marks.
class TMarcacaoDoItem : public QDialog {
    Q_OBJECT
public:
    ~TMarcacaoDoItem() override;

    db::Dataset qryLista{QStringLiteral("qryLista")};
    db::DataSource dtsLista{&qryLista};
    TGradeEdicao *grdLista = nullptr;
    QWidget *pnlBotoes = nullptr;
    QPushButton *btnOk = nullptr, *btnCancelar = nullptr;

    void btnOkClick();
    // The number of rows listed.
    int Linhas() const { return qryLista.isActive() ? qryLista.recordCount() : 0; }

protected:
    struct TColuna {
        const char *campo;
        db::FieldType tipo;
        int tamanho;
    };
    TMarcacaoDoItem(QWidget *dono, const QString &nome, const QString &titulo, const QList<TColuna> &colunas);
    // Reads the candidates: the statement's columns in the order of the dialog's columns, then
    // "Ligado" (1 for a linked row).
    void Preencher(db::Dataset &lidas);
    // The writes of one marked or unmarked row, inside OK's transaction.
    virtual void GravarLinha(db::Connection &c, bool marcada, bool ligada) = 0;
    void resizeEvent(QResizeEvent *evento) override;
    QVariant Valor(const char *campo) const;

private:
    int colunas_;
};

// "Verificações" of a plan item: the components of the model compartment whose product group's
// type is among the service's group types, and those already checked for the item, whatever
// their compartment.
class TCompInterv : public TMarcacaoDoItem {
    Q_OBJECT
public:
    explicit TCompInterv(QWidget *dono = nullptr);
    void Carregar(const QVariant &item, const QVariant &compartimento, const QString &tiposDeGrupo);

protected:
    void GravarLinha(db::Connection &c, bool marcada, bool ligada) override;

private:
    QVariant item_;
};

// "Verificações" of a service-order item: the active components of the item's compartment in
// the equipment's model, by the service's group types, and those already checked.
class TItensDaOSCompInterv : public TMarcacaoDoItem {
    Q_OBJECT
public:
    explicit TItensDaOSCompInterv(QWidget *dono = nullptr);
    void Carregar(const QVariant &itemDaOS, const QString &equipamento, const QString &compartimento, const QString &tiposDeGrupo);

protected:
    void GravarLinha(db::Connection &c, bool marcada, bool ligada) override;

private:
    QVariant item_;
};

// "Outros serviços a realizar conjuntamente": the other items of the item's model, of any plan,
// to go into an order with it; "Mostrar apenas serviços similares" keeps those of the item's
// type and compartment, and is kept between uses.
class TAgregInterv : public TMarcacaoDoItem {
    Q_OBJECT
public:
    explicit TAgregInterv(QWidget *dono = nullptr);
    void Carregar(const QVariant &item);
    void chbMesmoTipoClick();

    QCheckBox *chbMesmoTipo = nullptr;

protected:
    void GravarLinha(db::Connection &c, bool marcada, bool ligada) override;

private:
    QVariant item_;
};

// The open functions: true when the dialog closed with OK. A failure to load is shown and
// answers false, writing nothing.
bool EditarServicosAgregados(const QVariant &item);
bool EditarVerificacoesDoItem(const QVariant &item, const QVariant &compartimento, const QString &tiposDeGrupo);
bool EditarVerificacoesDoItemDaOS(const QVariant &itemDaOS, const QString &equipamento, const QString &compartimento,
                                  const QString &tiposDeGrupo);
