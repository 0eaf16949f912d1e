/*
 * Gives a test a working edit window that it can watch and make fail from inside. The constructor
 * ties the detail tables to the master's data source, opens them and initialises the window, so a
 * test can start at once by filling fields and calling the save. The overridden hooks pass their
 * names to passo, which records them in passos and then, when falha matches, runs the code meant
 * to throw. Tests read the outcome from passos, from the datasets or, through the fixture's query
 * helpers, from the database.
 */
#pragma once
// Two small editors over tables the tests create, on a data module connected to a new
// server folder: one numbered by identity with a Tag 1 and a Tag 0 detail, one numbered by
// the numbering procedure.
#include "Repositorio/core/Dicionario.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/forms/edicao/EdicaoBase.h"
#include "database/BancoNovo.h"
#include "database/Procedimentos.h"
#include "database/procedures/Numeracao.h"
#include "platform/db/SqliteProvider.h"
#include "platform/ui/RecordingPresenter.h"
#include "support/TestSupport.h"

#include <QLineEdit>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>

// Where a test makes the save fail, and with what.
struct Falha {
    // Compared as a prefix of the recorded step: "AntesDeAtualizarDetalhe" matches any detail,
    // "AntesDeAtualizarDetalhe qryItens" just that one. "AposExcluir" also matches the
    // AposExcluirDetalhe and AposExcluirRegistro steps.
    QString ponto;  // hook name
    std::function<void()> lancar;
};

class TEditorDeTeste : public TEdicaoBase {
public:
    // marcaDosItens: the items' mark at initialisation.
    explicit TEditorDeTeste(bool porIdentidade, int marcaDosItens = 0) : TEdicaoBase(nullptr, false)
    {
        setObjectName(porIdentidade ? QStringLiteral("EditorMestre") : QStringLiteral("EditorPedido"));
        edtChave = new TDBChave(this);
        edtChave->setObjectName(QStringLiteral("edtChave"));
        edtChave->DefinirDataSource(&dtsTabelaEdicao);
        AreaCliente()->addWidget(edtChave);
        edtUm = new QLineEdit(this);
        edtUm->setObjectName(QStringLiteral("edtUm"));
        AreaCliente()->addWidget(edtUm);
        edtDois = new QLineEdit(this);
        edtDois->setObjectName(QStringLiteral("edtDois"));
        AreaCliente()->addWidget(edtDois);

        // The parameters in a detail's SQL carry the names of master columns (:CODCAT, :ID,
        // :NUMPED), as their values come through dtsTabelaEdicao. Posted rows wait in the batch
        // until the save writes them.
        auto detalhe = [this](db::Dataset &d, int tag, const QString &sql) {
            d.setTag(tag);
            d.setLockType(db::LockType::BatchOptimistic);
            d.setConnection(&ModuloDados->Empresa);
            d.setSql(sql);
            d.beforeOpen.set([this](db::Dataset &x) { DoBeforeOpen(x); });
            d.afterOpen.set([this](db::Dataset &x) { DoAfterOpen(x); });
            d.setMasterSource(&dtsTabelaEdicao);
            AdicionarComponente(d);
        };
        if (porIdentidade) {
            edtChave->SearchField = QStringLiteral("ID");
            TabelaEdicao.setSql(QStringList{QStringLiteral("select * from MESTRE"), QStringLiteral("where ID=:CHAVE")});
            detalhe(qryCategoria, 1, QStringLiteral("select * from CATEGORIA where CODCAT=:CODCAT"));
            detalhe(qryItens, marcaDosItens, QStringLiteral("select * from ITEM where MESTRE_ID =:ID"));
        } else {
            edtChave->SearchField = QStringLiteral("NUMPED");
            edtChave->ModoNumeracao = TModoNumeracao::mnAutoOpc;
            stpBuscaNumeracao.setProcedureName(QStringLiteral("PrxNumPedido;1"));
            TabelaEdicao.setSql(QStringList{QStringLiteral("select * from PEDIDO"), QStringLiteral("where NUMPED=:CHAVE")});
            // The order editor's items take tag 0 here; marcaDosItens has effect in the identity
            // editor alone.
            detalhe(qryItens, 0, QStringLiteral("select * from PEDIDOIT where NUMPED=:NUMPED"));
        }
        // The key field is complete by now: search field, numbering mode and data source are set
        // above. The master opens before its details, which take their parameters from its current
        // row, and Inicializar comes last, with the tables open.
        edtChave->Loaded();
        TabelaEdicao.open();
        qryItens.open();
        // In the order editor qryCategoria has no SQL and no connection, so it stays closed.
        if (porIdentidade)
            qryCategoria.open();
        Inicializar();
    }

    TDBChave *edtChave = nullptr;
    QLineEdit *edtUm = nullptr;
    QLineEdit *edtDois = nullptr;
    db::Dataset qryCategoria{QStringLiteral("qryCategoria")};
    db::Dataset qryItens{QStringLiteral("qryItens")};

    // Steps in the order they ran; those of a detail end with the dataset's name, as in
    // "AposAtualizarDetalhe qryItens".
    QStringList passos;
    std::optional<Falha> falha;
    std::function<void()> aoGravarNoGeral;

    void AntesDeGravarRegistro() override { passo(QStringLiteral("AntesDeGravarRegistro")); }
    void AoGravarRegistro() override { passo(QStringLiteral("AoGravarRegistro")); }
    void AntesDeAtualizarDetalhe(db::Dataset &d) override { passo(QStringLiteral("AntesDeAtualizarDetalhe ") + d.name()); }
    void AposAtualizarDetalhe(db::Dataset &d) override { passo(QStringLiteral("AposAtualizarDetalhe ") + d.name()); }
    void AposGravarRegistro() override
    {
        // Runs before the step is recorded, so if it throws, AposGravarRegistro is missing from
        // passos.
        if (aoGravarNoGeral)
            aoGravarNoGeral();
        passo(QStringLiteral("AposGravarRegistro"));
    }
    void AposFalhaAoGravar() override { passo(QStringLiteral("AposFalhaAoGravar")); }
    void AposIncluir() override { passo(QStringLiteral("AposIncluir")); }
    void AposAlterar() override { passo(QStringLiteral("AposAlterar")); }
    void AntesDeExcluirRegistro() override { passo(QStringLiteral("AntesDeExcluirRegistro")); }
    void AntesDeExcluirDetalhe(db::Dataset &d) override { passo(QStringLiteral("AntesDeExcluirDetalhe ") + d.name()); }
    void AposExcluirDetalhe(db::Dataset &d) override { passo(QStringLiteral("AposExcluirDetalhe ") + d.name()); }
    void AposExcluirRegistro() override { passo(QStringLiteral("AposExcluirRegistro")); }
    void AposExcluir() override { passo(QStringLiteral("AposExcluir")); }

private:
    void passo(const QString &nome)
    {
        // Recorded before the failure is raised, so the step that failed is in the list too. falha
        // is not cleared, and a later step with the same prefix fails again.
        passos.append(nome);
        if (falha && nome.startsWith(falha->ponto))
            falha->lancar();
    }
};

class EdicaoBaseTeste : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // The text starts at the table, as in "ITEM where MESTRE_ID = 5"; for Valor it starts at the
    // column, as in "ID_ITEM from ITEM where ...".
    static int Contar(const QString &sql);
    static QVariant Valor(const QString &sql);
    // A record of the identity editor with two items and its category, saved.
    int GravarMestreCompleto(TEditorDeTeste &e, const QString &descricao);
    static void Preencher(TEditorDeTeste &e, const QString &descricao);

    // GoogleTest builds a new fixture object for each test, so the folder and the presenter are
    // not shared between tests.
    testsupport::PastaTemporaria tmp;
    ui::RecordingPresenter presenter;
};
