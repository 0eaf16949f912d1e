/*
 * Builds a small edit window over one CADASTRO row and its CLIENTE row, and a fixture that seeds
 * the tables and opens that window. The constructor creates the controls, points the two datasets
 * at their tables, hands controls and datasets to TCadastroDocumentos, and opens the datasets last
 * so the chained handlers see the first open. A test inserts rows with cadastro(), calls abrir()
 * to build the window and load a number, changes fields, and reads the outcome through recusa()
 * and perguntas().
 */
#pragma once
// A small registration window on a real CADASTRO row with its client row, hosting the
// document-number behaviour as the registration window wires it, on a data module connected
// to a new server folder.
#include "support/ModuloConectado.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/forms/edicao/EdicaoBase.h"
#include "database/procedures/ConsultasExternas.h"
#include "masterdata/cadastro/CadastroDocumentos.h"
#include "platform/db/Param.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>
#include <memory>

class TJanelaDeDocumentos : public TEdicaoBase {
public:
    TJanelaDeDocumentos() : TEdicaoBase(nullptr, false)
    {
        setObjectName(QStringLiteral("EdicaoCadastro"));
        // Gives the control its object name, puts it in the client area and hands it back with its
        // own type, so the members below need no cast.
        auto novo = [this](auto *controle, const char *nome) {
            controle->setObjectName(QString::fromLatin1(nome));
            AreaCliente()->addWidget(controle);
            return controle;
        };
        rbtCNPJ = novo(new QRadioButton(QStringLiteral("CNP&J"), this), "rbtCNPJ");
        rbtCPF = novo(new QRadioButton(QStringLiteral("CP&F"), this), "rbtCPF");
        edtCGCCPF = novo(new TDBEdicao(this, QStringLiteral("edtCGCCPF"), &dtsTabelaEdicao, QStringLiteral("CGCCPF")), "edtCGCCPF");
        lblINSCEST = novo(new QLabel(this), "lblINSCEST");
        lblDATNASC = novo(new QLabel(this), "lblDATNASC");
        chkProdutorRural = novo(new QCheckBox(QStringLiteral("Produtor Rural"), this), "chkProdutorRuralCadastro");
        chkAssociacao = novo(new QCheckBox(QStringLiteral("Associação Esportiva"), this), "chkAssociacaoEsportiva");
        edtCidade = novo(new TDBEdicaoPesquisa(this), "edtCidade");
        edtCidade->DefinirDataSource(&dtsTabelaEdicao);
        edtCidade->DefinirDataField(QStringLiteral("CIDADE"));
        edtPais = novo(new TDBEdicaoPesquisa(this), "edtPais");

        // :CHAVE has no value here; Carregar supplies the number later, after the constructor's
        // own open.
        TabelaEdicao.setSql(QStringList{QStringLiteral("select * from CADASTRO"), QStringLiteral("where Numcad=:CHAVE")});
        qryCliente.setConnection(&ModuloDados->Empresa);
        qryCliente.setSql(QStringLiteral("select * from CLIENTE where CLIENTE=:NUMCAD"));
        qryCliente.setLockType(db::LockType::BatchOptimistic);
        // The query's :NUMCAD is never set by hand. It takes its value from the master's current
        // row, so the client row follows the registration.
        qryCliente.setMasterSource(&dtsTabelaEdicao);
        AdicionarComponente(qryCliente);

        TCadastroDocumentos::TControles c;
        c.rbtCNPJ = rbtCNPJ;
        c.rbtCPF = rbtCPF;
        c.edtCGCCPF = edtCGCCPF;
        c.lblINSCEST = lblINSCEST;
        c.lblDATNASC = lblDATNASC;
        c.chkProdutorRuralCadastro = chkProdutorRural;
        c.chkAssociacaoEsportiva = chkAssociacao;
        c.edtCidade = edtCidade;
        c.edtPais = edtPais;
        // construction step 11, then the window's handlers, one line each
        documentos = new TCadastroDocumentos(*this, TabelaEdicao, qryCliente, c);
        documentos->FormCreate();
        // Both handlers are chained before the opens below; chained later, they would miss the
        // constructor's own open.
        TabelaEdicao.afterOpen.chain([this](db::Dataset &) { documentos->TabelaEdicaoAfterOpen(); });
        qryCliente.afterOpen.chain([this](db::Dataset &) { documentos->qryClienteAfterOpen(); });
        edtCGCCPF->Loaded();
        edtCidade->Loaded();
        TabelaEdicao.open();
        qryCliente.open();
        Inicializar();
    }

    void AtualizarControles() override
    {
        TEdicaoBase::AtualizarControles();
        // documentos stays null until late in the constructor, so a refresh asked for before that
        // runs the base part alone.
        if (documentos)
            documentos->AtualizarControles();
    }

    // Shows registration n with its client row.
    void Carregar(int numero)
    {
        // The master is reopened on the new number before the client query, which reads its
        // parameter from the master's row. In the opposite order the client row would still belong
        // to the previous number.
        TabelaEdicao.close();
        TabelaEdicao.paramByName(QStringLiteral("CHAVE")).setValue(numero);
        TabelaEdicao.open();
        qryCliente.close();
        qryCliente.open();
    }
    db::Field &Campo(const QString &nome) { return TabelaEdicao.fieldByName(nome); }
    QString Texto(const QString &nome) { return TabelaEdicao.fieldByName(nome).asString(); }

    QRadioButton *rbtCNPJ, *rbtCPF;
    TDBEdicao *edtCGCCPF;
    QLabel *lblINSCEST, *lblDATNASC;
    QCheckBox *chkProdutorRural, *chkAssociacao;
    TDBEdicaoPesquisa *edtCidade, *edtPais;
    db::Dataset qryCliente{QStringLiteral("qryCliente")};
    TCadastroDocumentos *documentos = nullptr;
};

class Documentos : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        // Two cities share MG and one is in SP, so a test can change the city with or without
        // changing the state.
        for (const auto &[codigo, cidade, uf] : std::initializer_list<std::tuple<int, const char *, const char *>>{
                 {3106200, "Belo Horizonte", "MG"}, {3170206, "Uberlândia", "MG"}, {3550308, "São Paulo", "SP"}})
            executar(ModuloDados->Geral, QStringLiteral("insert into Municípios (CódigoIBGE, Cidade, UF, País) values (:c, :n, :u, 'BRASIL')"),
                     {{QStringLiteral("c"), codigo}, {QStringLiteral("n"), QString::fromUtf8(cidade)}, {QStringLiteral("u"), QString::fromLatin1(uf)}});
    }
    void TearDown() override
    {
        // The window's datasets use the module's connections, so it goes before the base fixture
        // takes them down. The lookup sources and customisations outlive a test and are reset for
        // the next one.
        janela.reset();
        database::DefinirFonteDeCNPJ({});
        database::DefinirFonteDeCEP({});
        DesligarTodasAsPersonalizacoes();
        ModuloConectado::TearDown();
    }

    static void executar(db::Connection &c, const QString &sql, const QVariantMap &valores = {})
    {
        db::Dataset q;
        q.setConnection(&c);
        q.setSql(sql);
        for (auto it = valores.begin(); it != valores.end(); ++it)
            q.paramByName(it.key()).setValue(it.value());
        q.execSQL();
    }
    // A registration with the columns given, and its client row when contribuinte is given.
    static void cadastro(int numero, const QVariantMap &colunas, const QString &conticms = {})
    {
        // Column names and markers grow in step: a map holding CIDADE gives (NUMCAD,CIDADE) values
        // (:NUMCAD,:CIDADE). The map must not hold NUMCAD itself, or the column would be listed
        // twice.
        QStringList nomes{QStringLiteral("NUMCAD")}, marcas{QStringLiteral(":NUMCAD")};
        QVariantMap valores = colunas;
        valores.insert(QStringLiteral("NUMCAD"), numero);
        for (auto it = colunas.begin(); it != colunas.end(); ++it) {
            nomes << it.key();
            marcas << u':' + it.key();
        }
        executar(ModuloDados->Geral,
                 QStringLiteral("insert into CADASTRO (%1) values (%2)").arg(nomes.join(u','), marcas.join(u',')), valores);
        // Null and empty differ here: the default null text inserts no client row, while an empty
        // text inserts one with an empty CONTICMS.
        if (!conticms.isNull())
            executar(ModuloDados->Empresa, QStringLiteral("insert into CLIENTE (CLIENTE, CONTICMS) values (:n, :c)"),
                     {{QStringLiteral("n"), numero}, {QStringLiteral("c"), conticms}});
    }
    TJanelaDeDocumentos &abrir(int numero)
    {
        // A second call destroys the window of the first, so references returned earlier must not
        // be used after it.
        janela = std::make_unique<TJanelaDeDocumentos>();
        janela->Carregar(numero);
        return *janela;
    }
    // The message a change raises, empty when it is accepted.
    static QString recusa(const std::function<void()> &alterar)
    {
        // Other exception types pass through and fail the test. A refusal with an empty message
        // would look like an accepted change.
        try {
            alterar();
        } catch (const EErro &e) {
            return e.Mensagem();
        }
        return {};
    }
    // The questions asked, in order.
    QStringList perguntas() const
    {
        QStringList t;
        // A message without buttons is a plain notice, not a question, and is left out.
        for (const auto &s : presenter.shown)
            if (!s.message.buttons.isEmpty())
                t << s.message.text;
        return t;
    }

    std::unique_ptr<TJanelaDeDocumentos> janela;
};
