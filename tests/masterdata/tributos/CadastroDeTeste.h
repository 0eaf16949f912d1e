/*
 * Assembles a small edit window in code and a fixture that runs it over real databases. The
 * constructor sets up the queries, then the controls, then opens the datasets, and only then
 * creates the PIX and tax helpers, which are given what was built before them. Loading a number
 * reopens the master and the details follow through their master source; a save goes through the
 * base class, which reaches the tax checks through an overridden hook. The fixture inserts rows
 * with plain SQL, owns the window under test and destroys it before the connected main window
 * goes.
 */
#pragma once
// A small registration window on a real server folder: the master on CADASTRO, the client,
// supplier and contact rows as its details, and the tax controls bound as the registration
// window binds them, with the tax settings and the PIX key wired to it.
#include "support/JanelaConectada.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/edicao/EdicaoBase.h"
#include "mainwindow/servicos/DBCaixaMarcacao.h"
#include "masterdata/cadastro/CadastroTributos.h"
#include "masterdata/cadastro/ChavePixFornecedor.h"
#include "masterdata/RegistroMasterdata.h"
#include "platform/db/Field.h"
#include "platform/ui/EditMask.h"
#include "platform/ui/TabSheet.h"

#include <QApplication>
#include <QComboBox>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <memory>

class TCadastroDeTeste : public TEdicaoBase {
public:
    explicit TCadastroDeTeste(QWidget *dono) : TEdicaoBase(dono, false)
    {
        setObjectName(QStringLiteral("CadastroDeTeste"));
        TabelaEdicao.setConnection(&ModuloDados->Geral);
        TabelaEdicao.setSql(QStringList{QStringLiteral("select * from CADASTRO"), QStringLiteral("where NUMCAD=:CHAVE")});
        // Set-up shared by the three detail queries. Batch optimistic locking keeps edits in
        // memory until the batch is written, so a refused save leaves the tables as they were.
        auto detalhe = [this](db::Dataset &d, const QString &sql) {
            d.setConnection(&ModuloDados->Empresa);
            d.setLockType(db::LockType::BatchOptimistic);
            d.setTag(0);
            d.setSql(sql);
            // The :NUMCAD of each detail is filled from the master's field of that name. The
            // master is in the general database and the details in the company's, so this value is
            // what links them.
            d.setMasterSource(&dtsTabelaEdicao);
            AdicionarComponente(d);
        };
        detalhe(qryCliente, QStringLiteral("select * from CLIENTE where CLIENTE=:NUMCAD"));
        detalhe(qryFornecedor, QStringLiteral("select * from FORNEC where FORNECEDOR=:NUMCAD"));
        detalhe(qryContatos, QStringLiteral("select * from CONTATOS where Numcad=:NUMCAD"));
        // a new row belongs to the registration shown, as the registration window fills it
        for (auto [d, chave] : {std::pair{&qryCliente, "CLIENTE"}, std::pair{&qryFornecedor, "FORNECEDOR"}, std::pair{&qryContatos, "Numcad"}})
            d->onNewRecord.set([this, chave](db::Dataset &novo) {
                // The key is read when the row is created, not when the handler is set: after
                // Carregar(20) an append on the client gives CLIENTE=20.
                novo.fieldByName(QString::fromLatin1(chave)).setValue(TabelaEdicao.fieldByName(QStringLiteral("NUMCAD")).value());
            });
        qrySetor.setConnection(&ModuloDados->Empresa);
        qrySetor.setLockType(db::LockType::ReadOnly);
        qrySetor.setSql(QStringLiteral("select distinct Setor from CONTATOS where Setor is not null order by Setor"));

        pgcCadastro = new QTabWidget(this);
        tbsCliente = new QWidget;
        tbsFornecedor = new QWidget;
        pgcCadastro->addTab(tbsCliente, QStringLiteral("Cliente"));
        pgcCadastro->addTab(tbsFornecedor, QStringLiteral("Fornecedor"));
        AreaCliente()->addWidget(pgcCadastro);
        auto *cliente = new QVBoxLayout(tbsCliente);
        // The field name also serves as the object name, so the two "Contabilizar Provisão" boxes
        // share one and are told apart by their pointers. With invertida the tick means the
        // opposite of the field: ticked is 'N'.
        auto caixa = [](QWidget *pai, QVBoxLayout *layout, db::DataSource *fonte, const QString &campo, bool invertida = false) {
            auto *c = new TDBCaixaMarcacao(campo, pai);
            c->setObjectName(campo);
            c->Ligar(fonte, campo, invertida);
            layout->addWidget(c);
            return c;
        };
        auto caixaSolta = [](QWidget *pai, QVBoxLayout *layout, const char *nome) {
            auto *w = new QComboBox(pai);
            w->setObjectName(QString::fromLatin1(nome));
            layout->addWidget(w);
            return w;
        };
        c.chkClienteContribuinteIPI = caixa(tbsCliente, cliente, &dtsCliente, QStringLiteral("ContribuinteIPI"));
        c.edtObsNaoContribuinteIPI = caixaSolta(tbsCliente, cliente, "edtObsNaoContribuinteIPI");
        c.cbxObsNaoContribuinteIPI = caixaSolta(tbsCliente, cliente, "cbxObsNaoContribuinteIPI");
        c.cbxCSTIPI = caixaSolta(tbsCliente, cliente, "cbxCSTIPI");
        c.cbxGerarDebitoPISCOFINS = caixa(tbsCliente, cliente, &dtsCliente, QStringLiteral("RetemPISCOFINS"), true);
        c.cbxCSTPISCOFINS = caixaSolta(tbsCliente, cliente, "cbxCSTPISCOFINS");
        c.chkRetemISS = caixa(tbsCliente, cliente, &dtsCliente, QStringLiteral("RetemISS"));
        c.chkRetemTributosFederaisVenda = caixa(tbsCliente, cliente, &dtsCliente, QStringLiteral("RetentorCSLL_COFINS_PIS"));
        // The panel is the parent of the next three boxes, so disabling or hiding it does the same
        // to them.
        c.pnlRetemTributosFederaisVenda = new QWidget(tbsCliente);
        auto *painel = new QVBoxLayout(c.pnlRetemTributosFederaisVenda);
        cliente->addWidget(c.pnlRetemTributosFederaisVenda);
        c.chkRetentorPIS = caixa(c.pnlRetemTributosFederaisVenda, painel, &dtsCliente, QStringLiteral("RetentorPIS"));
        c.chkRetentorCOFINS = caixa(c.pnlRetemTributosFederaisVenda, painel, &dtsCliente, QStringLiteral("RetentorCOFINS"));
        c.chkRetentorCSLL = caixa(c.pnlRetemTributosFederaisVenda, painel, &dtsCliente, QStringLiteral("RetentorCSLL"));
        c.cbxContabilizarProvisaoCliente = caixa(tbsCliente, cliente, &dtsCliente, QStringLiteral("Contabilizar Provisão"));
        c.edtContabilizacaoCliente = new TDBEdicao(tbsCliente, QStringLiteral("edtContabilizacaoCliente"), &dtsCliente, QStringLiteral("CODCTA"));
        c.lblContabilizacaoAdiantamentoCliente = caixaSolta(tbsCliente, cliente, "lblContabilizacaoAdiantamentoCliente");
        c.edtContabilizacaoAdiantamentoCliente =
            new TDBEdicao(tbsCliente, QStringLiteral("edtContabilizacaoAdiantamentoCliente"), &dtsCliente, QStringLiteral("CODCTAAdiantamento"));

        auto *fornecedor = new QVBoxLayout(tbsFornecedor);
        c.chkCreditoPIS = caixa(tbsFornecedor, fornecedor, &dtsFornecedor, QStringLiteral("Crédito PIS"), true);
        c.chkRetemPIS = caixa(tbsFornecedor, fornecedor, &dtsFornecedor, QStringLiteral("RetemPIS"));
        c.chkRetemCOFINS = caixa(tbsFornecedor, fornecedor, &dtsFornecedor, QStringLiteral("RetemCOFINS"));
        c.chkRetemCSLL = caixa(tbsFornecedor, fornecedor, &dtsFornecedor, QStringLiteral("RetemCSLL"));
        c.chkETerceiro = caixa(tbsFornecedor, fornecedor, &dtsFornecedor, QStringLiteral("ETerceiro"));
        c.chkOptanteSimplesNacional = caixa(tbsFornecedor, fornecedor, &dtsFornecedor, QStringLiteral("OptanteSimplesNacional"));
        c.chkProdutorRuralFornecedor = caixa(tbsFornecedor, fornecedor, &dtsFornecedor, QStringLiteral("eProdutorRural"));
        c.cbxContabilizarProvisaoFornecedor = caixa(tbsFornecedor, fornecedor, &dtsFornecedor, QStringLiteral("Contabilizar Provisão"));
        c.edtContabilizacaoFornecedor =
            new TDBEdicao(tbsFornecedor, QStringLiteral("edtContabilizacaoFornecedor"), &dtsFornecedor, QStringLiteral("CODCTA"));
        c.lblContabilizacaoAdiantamentoFornec = caixaSolta(tbsFornecedor, fornecedor, "lblContabilizacaoAdiantamentoFornec");
        c.edtContabilizacaoAdiantamentoFornec = new TDBEdicao(tbsFornecedor, QStringLiteral("edtContabilizacaoAdiantamentoFornec"),
                                                              &dtsFornecedor, QStringLiteral("CODCTAAdiantamento"));
        cbxTipoChavePix = caixaSolta(tbsFornecedor, fornecedor, "cbxTipoChavePix");
        // The blank first item puts each type at the index of its own number: "03 - CPF/CNPJ" is
        // at index 3.
        cbxTipoChavePix->addItems({QString(), QStringLiteral("01 - Telefone"), QStringLiteral("02 - E-mail"),
                                   QStringLiteral("03 - CPF/CNPJ"), QStringLiteral("04 - Chave aleatória")});
        edtChavePIX = new TDBEdicao(tbsFornecedor, QStringLiteral("edtChavePIX"), &dtsFornecedor, QStringLiteral("ChavePIX"));
        fornecedor->addWidget(edtChavePIX);
        // Both buttons share a parent, so Qt makes them exclusive: checking CPF unchecks CNPJ.
        // CNPJ is the starting choice, and a test that needs a person chosen checks CPF itself.
        rbtCNPJ = new QRadioButton(QStringLiteral("CNP&J"), this);
        rbtCPF = new QRadioButton(QStringLiteral("CP&F"), this);
        rbtCNPJ->setChecked(true);
        AreaCliente()->addWidget(rbtCNPJ);
        AreaCliente()->addWidget(rbtCPF);
        c.rbtCPF = rbtCPF;
        c.tbsCliente = tbsCliente;
        c.tbsFornecedor = tbsFornecedor;

        // Has to come after the last TDBEdicao is created, because findChildren returns only those
        // that exist now. It does reach the ones nested in the tab pages.
        for (TDBEdicao *e : findChildren<TDBEdicao *>())
            e->Loaded();
        TabelaEdicao.open();
        for (db::Dataset *d : {&qryCliente, &qryFornecedor, &qryContatos, &qrySetor})
            d->open();
        Pix = std::make_unique<TChavePixFornecedor>(*this, qryFornecedor, cbxTipoChavePix, edtChavePIX, tbsFornecedor);
        qryFornecedor.afterOpen.chain([this](db::Dataset &) { Pix->qryFornecedorAfterOpen(); });
        qryFornecedor.afterScroll.chain([this](db::Dataset &) { Pix->qryFornecedorAfterScroll(); });
        // The supplier query was opened before its handlers were attached, so that first opening
        // is passed on by hand.
        Pix->qryFornecedorAfterOpen();
        Tributos = std::make_unique<TCadastroTributos>(*this, TabelaEdicao, qryCliente, qryFornecedor, c);
        Tributos->UsarChavePix(Pix.get());
        // Runs here during construction, so a test sets the company's parameters before it creates
        // the window that should show them.
        Tributos->AplicarVisibilidade();
        Inicializar();
    }

    // Called by the base class in the course of a save. An EErro thrown from the checks refuses
    // the save before anything is written, and Gravar returns its text.
    void AntesDeGravarRegistro() override { Tributos->AntesDeGravarRegistro(); }

    // Closes the master before changing its key, so that the query runs again with the new number.
    // The detail queries need no call of their own. A number that isn't registered leaves the
    // master empty.
    void Carregar(int numcad)
    {
        TabelaEdicao.close();
        TabelaEdicao.paramByName(QStringLiteral("CHAVE")).setValue(numcad);
        TabelaEdicao.open();
    }
    // The save as "Aplicar" runs it; the error's text, empty after a save.
    QString Gravar()
    {
        QString mensagem;
        GravarRegistro(false, mensagem, nullptr, true);
        return mensagem;
    }

    // Members are destroyed in reverse order, so the datasets are declared first and outlive the
    // data sources and the two helpers that refer to them.
    db::Dataset qryCliente{QStringLiteral("qryCliente")};
    db::Dataset qryFornecedor{QStringLiteral("qryFornecedor")};
    db::Dataset qryContatos{QStringLiteral("qryContatos")};
    db::Dataset qrySetor{QStringLiteral("qrySetor")};
    db::DataSource dtsCliente{&qryCliente};
    db::DataSource dtsFornecedor{&qryFornecedor};
    db::DataSource dtsContatos{&qryContatos};
    QTabWidget *pgcCadastro = nullptr;
    QWidget *tbsCliente = nullptr;
    QWidget *tbsFornecedor = nullptr;
    QRadioButton *rbtCNPJ = nullptr;
    QRadioButton *rbtCPF = nullptr;
    QComboBox *cbxTipoChavePix = nullptr;
    TDBEdicao *edtChavePIX = nullptr;
    TControlesTributos c;
    // Declared before Tributos, which is given a plain pointer to it, so that it is destroyed
    // after Tributos.
    std::unique_ptr<TChavePixFornecedor> Pix;
    std::unique_ptr<TCadastroTributos> Tributos;
};

class CadastroConectado : public JanelaConectada {
protected:
    void SetUp() override
    {
        JanelaConectada::SetUp();
        RegistrarMasterdata();
        abrir();
        ASSERT_NE(ModuloDados, nullptr) << mostrado().toStdString();
    }
    void TearDown() override
    {
        // The window is a child of the main window and is also owned by this pointer. Releasing it
        // first takes it off its parent; the other way round both would delete it.
        cadastro.reset();
        JanelaConectada::TearDown();
    }

    // A registration of the general database, by the columns given.
    static void registrar(int numcad, const QString &cgccpf, const QString &outras = {}, const QString &valores = {})
    {
        // registrar(22, "11444777000161") ends in values (22, 'Pessoa 22', '11444777000161'), as
        // %2 is replaced in both places. Extra columns and values go in as raw SQL, so text values
        // bring their own quotes.
        ModuloDados->Geral.execute(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD, CGCCPF%1) values (%2, 'Pessoa %2', '%3'%4)")
                                       .arg(outras.isEmpty() ? QString() : u',' + outras)
                                       .arg(numcad)
                                       .arg(cgccpf, valores.isEmpty() ? QString() : u',' + valores));
    }
    static void empresa(const QString &sql) { ModuloDados->Empresa.execute(sql); }
    static QVariant valorNaEmpresa(const QString &sql)
    {
        // A dataset of its own reads what the table holds, not the unsaved edits of the window.
        // With no row the result is an invalid QVariant, whose isNull() is also true, so a null
        // answer alone doesn't prove that the row exists.
        db::Dataset q;
        q.setConnection(&ModuloDados->Empresa);
        q.setSql(sql);
        q.open();
        return q.isEmpty() ? QVariant() : q.field(0).value();
    }
    // The company's parameters read again after a change of PARFN.
    static void parametros(const QString &atribuicoes)
    {
        empresa(QStringLiteral("update PARFN set ") + atribuicoes);
        ModuloDados->ParametrosEmpresa.close();
        ModuloDados->ParametrosEmpresa.open();
    }
    TCadastroDeTeste *novaJanela()
    {
        // The new window is built before the old one is deleted, and a pointer returned earlier is
        // dangling after this line.
        cadastro = std::make_unique<TCadastroDeTeste>(janela.get());
        // The unique_ptr owns the window, so closing it must not free it as well.
        cadastro->LiberarAoFechar = false;
        return cadastro.get();
    }
    static QString campo(db::Dataset &d, const char *nome) { return d.fieldByName(QString::fromUtf8(nome)).asString(); }
    static void definir(db::Dataset &d, const char *nome, const QVariant &valor)
    {
        // A row already in edit or insert keeps that state, so several calls build up one change
        // and an appended row stays an insertion.
        if (d.state() != db::DatasetState::Edit && d.state() != db::DatasetState::Insert)
            d.edit();
        d.fieldByName(QString::fromUtf8(nome)).setValue(valor);
    }

    std::unique_ptr<TCadastroDeTeste> cadastro;
};
