#pragma once
#include "mainwindow/servicos/OpcoesPaginaEstoque.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"

#include <QWidget>
#include <map>

class QComboBox;
class TGradeEdicao;
class TwwDBComboBox;

// The intervention types on the options page "Manutenção": every change kept until the
// window's apply sends them in one batch. A type that plan items, order items or pending
// services name is not deleted.
class TEdicaoIntMan : public QWidget, public TEditorDaPaginaManutencao {
    Q_OBJECT
public:
    explicit TEdicaoIntMan(QWidget *dono = nullptr);
    ~TEdicaoIntMan() override;
    void Carregar() override;
    void Aplicar() override;
    void AtualizarQueryTipo();

    db::Dataset qryIntMan{QStringLiteral("qryIntMan")};
    db::DataSource dtsIntMan{&qryIntMan};
    db::Dataset qryTipo{QStringLiteral("qryTipo")};
    db::Dataset qryTipoServico{QStringLiteral("qryTipoServico")};
    TGradeEdicao *grdIntMan = nullptr;
    TwwDBComboBox *cbxTipo = nullptr, *cbxTipoServico = nullptr;
    std::function<void()> AoAlterar;
};

// The maintenance sequences: a name, its intervals and its progression. Each name keeps its
// own pending rows, so an apply sends the changes made under every name; a new name is typed
// in the box. A progression step takes the sequence's name and the next step number.
class TEdicaoSeqMan : public QWidget, public TEditorDaPaginaManutencao {
    Q_OBJECT
public:
    explicit TEdicaoSeqMan(QWidget *dono = nullptr);
    ~TEdicaoSeqMan() override;
    void Carregar() override;
    void Aplicar() override;
    // Shows the sequence of that name (a new one when it does not exist).
    void cbxNomeChange(const QString &nome);

    struct TSequencia {
        db::Dataset qrySeqMan{QStringLiteral("qrySeqMan")};
        db::DataSource dtsSeqMan{&qrySeqMan};
        db::Dataset qrySeqManProg{QStringLiteral("qrySeqManProg")};
        db::DataSource dtsSeqManProg{&qrySeqManProg};
        int UltimaOrdem = 0;   // the last step number, the pending ones too
    };
    TSequencia *Sequencia(const QString &nome);
    QString Nome() const { return nome_; }

    db::Dataset qryNomes{QStringLiteral("qryNomes")};
    QComboBox *cbxNome = nullptr;
    TGradeEdicao *grdSeqMan = nullptr, *grdSeqManProg = nullptr;
    std::function<void()> AoAlterar;

private:
    void AbrirSequencia(TSequencia &s, const QString &nome);
    std::map<QString, std::unique_ptr<TSequencia>> sequencias_;
    QString nome_;
};

// Where an intervention type is in use, one text per kind of row that names it.
QStringList UsosDoTipoDeIntervencao(const QString &ordem);

// Puts both editors on the options page.
void RegistrarEditoresDaManutencao();
