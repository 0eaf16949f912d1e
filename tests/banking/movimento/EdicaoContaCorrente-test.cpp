// The bank-account editor on a company made by the program: an account typed and found again,
// the checks of the file-name expressions and of the payment CNPJ, the standard expressions the
// database keeps as the columns' defaults, and Bradesco's fields shown for its bank alone.
#include "banking/movimento/EdicaoContaCorrente.h"
#include "Cb/Contabilizacao.h"
#include "banking/cobranca/EdicaoCarteiraDeCobranca.h"
#include "platform/report/Designer.h"
#include "platform/report/Edicao.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDataset.h"
#include "platform/ui/Modal.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "platform/ui/FieldLink.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "support/ModuloConectado.h"
#include "mainwindow/servicos/JanelaPrincipal.h"
#include "platform/db/Error.h"
#include "platform/db/Param.h"
#include "Repositorio/core/Embaralhar.h"
#include "Repositorio/core/Texto.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

namespace {

TEST(ExpressaoDoArquivo, SoUmTextoPassa)
{
    struct Caso {
        const char *expressao;
        bool cobranca;
        const char *recusa; // null: accepted
    };
    const Caso casos[] = {
        {"", false, nullptr},
        {"   ", true, nullptr},
        {"'PG' + Código + Data + '.REM'", false, nullptr},
        {"['CB' + Código + Sequencia + '.REM']", true, nullptr},
        {"'CB' + Sequencia", false, "Sequencia"},   // not a variable of the payment files
        {"1 + 2", true, "Expressão inválida"},
        {"'A' + ", true, ""},                      // the evaluator's own message
    };
    for (const Caso &c : casos) {
        const QStringList &variaveis = c.cobranca ? TEdicaoContaCorrente::VariaveisDaCobranca() : TEdicaoContaCorrente::VariaveisDoPagamento();
        QString recusa;
        bool recusada = false;
        try {
            TEdicaoContaCorrente::ValidarExpressao(QString::fromUtf8(c.expressao), variaveis);
        } catch (const std::exception &e) {
            recusada = true;
            recusa = QString::fromUtf8(e.what());
        }
        EXPECT_EQ(recusada, c.recusa != nullptr) << c.expressao << ": " << recusa.toStdString();
        if (c.recusa && *c.recusa && QString::fromUtf8(c.recusa) == QString::fromUtf8("Expressão inválida"))
            EXPECT_EQ(recusa, QString::fromUtf8("Expressão inválida")) << c.expressao;
    }
}

class EdicaoConta : public ModuloConectado {
protected:
    static QString Linha(const QString &sql)
    {
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(sql);
        d.open();
        QStringList campos;
        for (int i = 0; i < d.fieldCount(); ++i)
            campos << d.field(i).asString();
        return campos.join(u'|');
    }
    static QString Gravar(TEdicaoContaCorrente &e)
    {
        QString mensagem;
        int chave = 0;
        e.GravarRegistro(false, mensagem, &chave, true);
        return mensagem;
    }
};

TEST_F(EdicaoConta, ContaNovaComAsExpressoesPadraoEncontradaDeNovo)
{
    ASSERT_TRUE(ModuloDados);
    {
        TEdicaoContaCorrente e;
        ASSERT_FALSE(e.NaoInicializado());
        // a code that matches no account leaves a new one with it
        e.DefinirTextoDaChave(QStringLiteral("7"));
        e.BuscarRegistroDaChave();
        db::Dataset &m = e.TabelaEdicao;
        ASSERT_EQ(m.state(), db::DatasetState::Insert);
        m.fieldByName(QStringLiteral("NOMEBANCO")).setValue(QStringLiteral("Banco Sete"));
        m.fieldByName(QStringLiteral("NUMBANCO")).setValue(QStringLiteral("341"));
        m.fieldByName(QStringLiteral("NUMAGENCIA")).setValue(QStringLiteral("12345X"));
        e.BuscarExpressaoPadrao(QStringLiteral("ExpressaoArqPagamento"));
        e.BuscarExpressaoPadrao(QString::fromUtf8("ExpressaoArqCobrança"));
        ASSERT_EQ(Gravar(e), QString());
    }
    EXPECT_EQ(Linha(QString::fromUtf8("select NOMEBANCO, NUMAGENCIA, ExpressaoArqPagamento, ExpressaoArqCobrança from CONTA where CODCONTA = 7")),
              QString::fromUtf8("Banco Sete|12345X|'PG' + Código + Data + '.REM'|'CB' + Código + Sequencia + '.REM'"));

    TEdicaoContaCorrente outro;
    outro.DefinirTextoDaChave(QStringLiteral("7"));
    outro.BuscarRegistroDaChave();
    ASSERT_EQ(outro.TabelaEdicao.fieldByName(QStringLiteral("NOMEBANCO")).asString(), QStringLiteral("Banco Sete"));
    EXPECT_TRUE(outro.pnlBradesco->isHidden());

    // Bradesco's fields come and go with its number; hidden, they keep their values
    db::Dataset &m = outro.TabelaEdicao;
    m.edit();
    m.fieldByName(QStringLiteral("NUMBANCO")).setValue(QStringLiteral("237"));
    EXPECT_FALSE(outro.pnlBradesco->isHidden());
    m.fieldByName(QStringLiteral("IdPgtoEscritural")).setValue(QStringLiteral("1234"));
    m.fieldByName(QStringLiteral("NUMBANCO")).setValue(QStringLiteral("23A"));
    EXPECT_TRUE(outro.pnlBradesco->isHidden());

    // the checks refuse the value typed, the record staying in edit
    EXPECT_THROW(m.fieldByName(QStringLiteral("CNPJPgtoEscritural")).setValue(QStringLiteral("11111111111111")), std::exception);
    EXPECT_THROW(m.fieldByName(QStringLiteral("CNPJPgtoEscritural")).setValue(QString()), std::exception);
    m.fieldByName(QStringLiteral("CNPJPgtoEscritural")).setValue(QStringLiteral("11222333000181"));
    EXPECT_THROW(m.fieldByName(QString::fromUtf8("ExpressaoArqCobrança")).setValue(QStringLiteral("1 + 2")), std::exception);
    m.fieldByName(QString::fromUtf8("ExpressaoArqCobrança")).setValue(QStringLiteral("'X' + Sequencia"));
    ASSERT_EQ(Gravar(outro), QString());
    EXPECT_EQ(Linha(QString::fromUtf8("select NUMBANCO, IdPgtoEscritural, CNPJPgtoEscritural, ExpressaoArqCobrança from CONTA where CODCONTA = 7")),
              QString::fromUtf8("23A|1234|11222333000181|'X' + Sequencia"));
}


// "Família": a family typed anew is taken and offered after the save; with "Não permitir mais
// opções", kept in Opções for every workstation, another new one is refused and a listed one taken.
TEST_F(EdicaoConta, FamiliaNovaSoQuandoPermitida)
{
    ASSERT_TRUE(ModuloDados);
    ModuloDados->Empresa.execute(QString::fromUtf8("insert into CONTA (CODCONTA, NOMEBANCO, \"Família\") values (7, 'Banco Sete', 'Renda fixa'), "
                                                   "(8, 'Banco Oito', NULL)"));
    const auto digitar = [](TEdicaoContaCorrente &e, int conta, const QString &familia) {
        e.DefinirTextoDaChave(QString::number(conta));
        e.BuscarRegistroDaChave();
        e.TabelaEdicao.edit();
        // typed as key presses over what the box held
        QLineEdit *caixa = e.cbxFamilia->lineEdit();
        caixa->setFocus();
        caixa->selectAll();
        for (const QChar c : familia) {
            QKeyEvent aperta(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(caixa, &aperta);
        }
        try {
            e.cbxFamilia->Link()->commit();
        } catch (const std::exception &) {
        }
        return Gravar(e);
    };
    {
        TEdicaoContaCorrente e;
        EXPECT_EQ(e.qryFamilia.recordCount(), 1);
        EXPECT_EQ(digitar(e, 8, QStringLiteral("Ações")), QString());
        EXPECT_EQ(Linha(QString::fromUtf8("select \"Família\" from CONTA where CODCONTA = 8")), QStringLiteral("Ações"));
        EXPECT_TRUE(e.qryFamilia.locate(QString::fromUtf8("Família"), QStringLiteral("Ações")));
        EXPECT_TRUE(e.FamiliasPermitidas());
        e.opmNaoPermitirMaisOpcoesClick();
        EXPECT_FALSE(e.FamiliasPermitidas());
    }
    EXPECT_TRUE(Linha(QString::fromUtf8("select Opções from Opções where Identificador = 'EdicaoContaCorrente'"))
                    .contains(QString::fromUtf8("cbxFamilia=Não permitir mais opções")));
    TEdicaoContaCorrente e;
    EXPECT_FALSE(e.FamiliasPermitidas());
    digitar(e, 8, QStringLiteral("Imóveis"));
    EXPECT_EQ(Linha(QString::fromUtf8("select \"Família\" from CONTA where CODCONTA = 8")), QStringLiteral("Ações"));
    e.TabelaEdicao.cancel();
    EXPECT_EQ(digitar(e, 8, QStringLiteral("Renda fixa")), QString());
    EXPECT_EQ(Linha(QString::fromUtf8("select \"Família\" from CONTA where CODCONTA = 8")), QStringLiteral("Renda fixa"));
}

}

namespace {

// The exchange folders and the quota file are picked beside their boxes: the dialog gets the
// caption and the stored path, its choice puts the record in edit and is saved; cancelled, the
// record stays as it was.
TEST_F(EdicaoConta, PastasEArquivoDeCotasEscolhidosPeloDialogo)
{
    ASSERT_TRUE(ModuloDados);
    ModuloDados->Empresa.execute(QStringLiteral("insert into CONTA (CODCONTA, NOMEBANCO, PastaIntercambioCobranca) values (8, 'Banco Oito', '/antiga')"));
    TEdicaoContaCorrente e;
    e.DefinirTextoDaChave(QStringLiteral("8"));
    e.BuscarRegistroDaChave();
    ASSERT_EQ(e.TabelaEdicao.state(), db::DatasetState::Browse);
    QStringList pedidos;
    QString resposta;
    e.DialogoDeCaminho = [&](QWidget *, const QString &titulo, const QString &inicial, bool pasta) {
        pedidos << titulo + u'|' + inicial + u'|' + (pasta ? u'P' : u'A');
        return resposta;
    };
    auto *botao = e.findChild<QPushButton *>(QStringLiteral("btnPastaIntercambioCobranca"));
    ASSERT_NE(botao, nullptr);
    botao->click();
    EXPECT_EQ(e.TabelaEdicao.state(), db::DatasetState::Browse) << "a cancelled dialog changes nothing";
    resposta = QStringLiteral("/troca/cobranca");
    botao->click();
    resposta = QStringLiteral("/troca/pagamentos");
    e.findChild<QPushButton *>(QStringLiteral("btnPastaIntercambio"))->click();
    resposta = QStringLiteral("/cotas/fundo.csv");
    e.findChild<QPushButton *>(QStringLiteral("btnArquivoCotas"))->click();
    EXPECT_EQ(pedidos, (QStringList{QString::fromUtf8("Pasta para intercâmbio de arquivos de cobrança bancária com o Banco Oito|/antiga|P"),
                                    QString::fromUtf8("Pasta para intercâmbio de arquivos de cobrança bancária com o Banco Oito|/antiga|P"),
                                    QString::fromUtf8("Pasta para intercâmbio de arquivos com o Bradesco||P"),
                                    QString::fromUtf8("Arquivo com cotas para importação||A")}));
    ASSERT_EQ(Gravar(e), QString());
    EXPECT_EQ(Linha(QStringLiteral("select PastaIntercambioCobranca, PastaIntercambio, ArquivoCotas from CONTA where CODCONTA = 8")),
              QStringLiteral("/troca/cobranca|/troca/pagamentos|/cotas/fundo.csv"));
}

// The account's three posting rules are typed in the accounting's dialog, a fixed account each.
TEST_F(EdicaoConta, RegrasDeContabilizacaoPeloDialogo)
{
    ASSERT_TRUE(ModuloDados);
    ModuloDados->Empresa.execute(QStringLiteral("insert into CONTA (CODCONTA, NOMEBANCO) values (9, 'Banco Nove')"));
    TEdicaoContaCorrente e;
    e.DefinirTextoDaChave(QStringLiteral("9"));
    e.BuscarRegistroDaChave();
    ASSERT_EQ(e.TabelaEdicao.state(), db::DatasetState::Browse);
    QString conta;
    ui::ScopedModalRunner executor([&](QWidget *w) {
        auto *d = qobject_cast<TContabilizacao *>(w);
        if (!d)
            return int(ui::ModalResult::Cancel);
        EXPECT_FALSE(d->rbtMacro->isEnabled());
        EXPECT_FALSE(d->rbtExpressao->isEnabled());
        d->rbtConta->setChecked(true);
        d->edtConta->setText(conta);
        d->btnOk->click();
        return ui::modalResult(d);
    });
    for (const char *coluna : {"CODCTA", "CtbDescDup", "ContaAporte"}) {
        conta = QStringLiteral("1.1.") + QString::fromLatin1(coluna).left(3);
        auto *botao = e.findChild<QPushButton *>(QStringLiteral("btn") + QString::fromLatin1(coluna));
        ASSERT_NE(botao, nullptr) << coluna;
        botao->click();
    }
    ASSERT_EQ(Gravar(e), QString());
    // typed under the chart's mask, kept as this company's chart keeps its codes: without dots
    EXPECT_EQ(Linha(QStringLiteral("select CODCTA, CtbDescDup, ContaAporte from CONTA where CODCONTA = 9")), QStringLiteral("11COD|11Ctb|11Con"));
}

} // namespace

namespace {

// The designer of a collection model lists the generator's datasets and fields, the booklet's
// its own too; the portfolio's as well.
TEST_F(EdicaoConta, DesignerDosModelosDeCobrancaComOsDadosDoGerador)
{
    ASSERT_TRUE(ModuloDados);
    ModuloDados->Empresa.execute(QStringLiteral("insert into CONTA (CODCONTA, NOMEBANCO) values (9, 'Banco Nove')"));
    ModuloDados->Empresa.execute(QStringLiteral("insert into CartCob (idCartCob, idCONTA, Descricao) values (2, 9, 'Simples')"));
    std::map<QString, QStringList> vistos;
    std::map<QString, QString> legendas;
    ui::ScopedModalRunner executor([&](QWidget *w) {
        vistos.clear();
        legendas.clear();
        if (auto *designer = qobject_cast<report::Designer *>(w))
            for (const QString &nome : designer->report().datasetNames())
                if (report::ReportDataset *d = designer->report().findDataset(nome)) {
                    vistos[nome] = d->fieldNames();
                    for (const QString &campo : vistos[nome])
                        legendas[nome + u'.' + campo] = designer->fieldCaption(nome, campo);
                }
        return int(ui::ModalResult::Cancel);
    });
    TEdicaoContaCorrente e;
    e.DefinirTextoDaChave(QStringLiteral("9"));
    e.BuscarRegistroDaChave();
    e.EditarModelo(QStringLiteral("ModeloCobrancaInt"), QString::fromUtf8("Modelo de cobrança"), true);
    ASSERT_TRUE(vistos.count(QStringLiteral("frpRegistro"))) << "the designer opened with the generator's data";
    EXPECT_TRUE(vistos[QStringLiteral("frpRegistro")].contains(QStringLiteral("Nome do sacado")));
    EXPECT_TRUE(vistos[QStringLiteral("frpTrailler")].contains(QStringLiteral("Total de registros")));
    EXPECT_TRUE(vistos.count(QStringLiteral("frpCampos")));
    EXPECT_FALSE(vistos.count(QStringLiteral("frpRegistro12")));
    const QStringList digito{QStringLiteral("numint"), QStringLiteral("Digito")};
    EXPECT_EQ(vistos[QStringLiteral("frpDigitoNossoNumero")], digito) << "the detail's check digit, as the generator offers it";
    // the portfolio's settings by their captions, the names kept for the expressions
    for (const auto &[campo, legenda] : {std::pair{"CodigoCarteira", "Código da carteira"}, {"Instrução1", "Instrução 01"},
                                         {"TaxaJuros", "Taxa de juros de mora diária"}, {"Nome do sacado", "Nome do sacado"}})
        EXPECT_EQ(legendas[QStringLiteral("frpRegistro.") + QString::fromUtf8(campo)], QString::fromUtf8(legenda)) << campo;

    e.EditarModelo(QString::fromUtf8("ModeloCobrançaCarne"), QStringLiteral("Modelo de cobrança Carne "), true);
    EXPECT_TRUE(vistos[QStringLiteral("frpCampos")].contains(QStringLiteral("PARCELAS")));
    EXPECT_TRUE(vistos[QStringLiteral("frpRegistro10")].contains(QStringLiteral("Total das Parcelas")));
    EXPECT_EQ(vistos[QStringLiteral("frpRegistro12")], (QStringList{QStringLiteral("CNPJCPF"), QStringLiteral("LINHA")}));
    EXPECT_EQ(vistos[QStringLiteral("frpDigitoNossoNumero")], digito) << "the booklet's designer too";

    // the payment model over the payment generator's rows
    e.EditarModelo(QStringLiteral("ModeloPagamentoInt"), QStringLiteral("Modelo de pagamento"), true);
    EXPECT_TRUE(vistos.count(QStringLiteral("frpRegistro"))) << "the payment rows";
    EXPECT_FALSE(vistos.count(QStringLiteral("frpTrailler")));

    TEdicaoCarteiraDeCobranca carteira;
    carteira.DefinirTextoDaChave(QStringLiteral("2"));
    carteira.BuscarRegistroDaChave();
    carteira.EditarModelo();
    EXPECT_TRUE(vistos[QStringLiteral("frpRegistro")].contains(QStringLiteral("Nome do sacado")));
    EXPECT_EQ(vistos[QStringLiteral("frpDigitoNossoNumero")], digito);
}

// A fresh account has no collection model: its page says so, the designer opens on the standard
// record kinds (header, detail over the receivables, trailer) instead of an empty page, and once
// saved the account has its model and the notice goes.
TEST_F(EdicaoConta, SemModeloDizNaPaginaEODesignerAbreNosTiposDeRegistro)
{
    ASSERT_TRUE(ModuloDados);
    ModuloDados->Empresa.execute(QStringLiteral("insert into CONTA (CODCONTA, NOMEBANCO) values (9, 'Banco Nove')"));
    QStringList bandas;
    ui::ScopedModalRunner executor([&](QWidget *w) {
        if (auto *designer = qobject_cast<report::Designer *>(w)) {
            report::ReportEditor &editor = designer->editor();
            for (const QString &p : editor.pageNames())
                for (const QString &b : editor.bandNames(p)) {
                    QString dados;
                    try {
                        dados = editor.property(b, QStringLiteral("DataSet")).toString();
                    } catch (const std::exception &) {
                        // a band walking no dataset has no such property
                    }
                    bandas << b + u':' + dados;
                }
            designer->save();
        }
        return int(ui::ModalResult::Cancel);
    });
    TEdicaoContaCorrente e;
    e.DefinirTextoDaChave(QStringLiteral("9"));
    e.BuscarRegistroDaChave();
    ASSERT_NE(e.lblSemModeloCobranca, nullptr);
    EXPECT_FALSE(e.lblSemModeloCobranca->isHidden());
    EXPECT_TRUE(e.lblSemModeloCobranca->text().contains(QString::fromUtf8("Editar modelo do arquivo de remessa")));
    e.EditarModelo(QStringLiteral("ModeloCobrancaInt"), QString::fromUtf8("Modelo de cobrança"), true);
    EXPECT_EQ(bandas, (QStringList{QStringLiteral("Header:"), QStringLiteral("Detalhe:frpRegistro"), QStringLiteral("Trailler:")}));
    EXPECT_TRUE(e.lblSemModeloCobranca->isHidden()) << "the model saved into the account";
    e.btnAplicarClick();
    db::Dataset d;
    d.setConnection(&ModuloDados->Empresa);
    d.setSql(QStringLiteral("select ModeloCobrancaInt from CONTA where CODCONTA = 9"));
    d.open();
    EXPECT_FALSE(d.field(0).asBytes().isEmpty());

    // the booklet's model starts from its own kinds: a band per customer with its lines
    bandas.clear();
    e.EditarModelo(QString::fromUtf8("ModeloCobrançaCarne"), QStringLiteral("Modelo de cobrança Carne "), true);
    EXPECT_EQ(bandas, (QStringList{QStringLiteral("Header:"), QStringLiteral("Cliente:frpRegistro10"), QStringLiteral("Parcelas:frpRegistro12"),
                                   QStringLiteral("Trailler:")}));
}


// The connected operator's rights as a main window gives them: the items of his group.
class OperadorComum : public TJanelaPrincipal {
public:
    QStringList liberados;
    bool ItemLiberado(const QString &nome) const override { return liberados.contains(nome); }
    QString ObterSistemaSelecionado() const override { return {}; }
    void SelecionarSistemaPorCodigo(const QString &) override {}
    bool ManutencaoIntegrada() const override { return true; }
};

// An ordinary operator, whose own login the database refuses an account's or a portfolio's
// bank files: the editors write them on the administrator's connection when he holds the
// window's menu item, the rest of the record on his; without it they refuse the whole save,
// nothing written and his typing kept.
TEST_F(EdicaoConta, AsPastasDoOperadorVaoPeloAdministradorSoComODireitoDaJanela)
{
    ASSERT_TRUE(ModuloDados);
    ModuloDados->Empresa.execute(QStringLiteral("INSERT INTO CONTA (CODCONTA, NOMEBANCO) VALUES (3, 'Banco Tres')"));
    // the administrator's login, kept where the data module reads it for its own connection
    {
        const QString administrador = ModuloDados->Empresa.login();
        QByteArray texto = TextoParaAnsi(QStringLiteral("Administrador=%1\r\nSenha=%2").arg(administrador, QString::fromLatin1(Senha)))
                               .leftJustified(250, ' ');
        EmbaralharTexto(texto);
        db::Params p;
        p.add(db::Param(QStringLiteral("p"), db::FieldType::String)).setValue(AnsiParaTexto(texto));
        ModuloDados->Empresa.execute(QStringLiteral("DELETE FROM CONFIG"));
        ModuloDados->Empresa.execute(QStringLiteral("INSERT INTO CONFIG (PRINCIPAL) VALUES (:p)"), p);
    }
    // a server's logins are the cluster's: one of this run's own
    ConectarComo(QStringLiteral("comum_%1").arg(QCoreApplication::applicationPid()), QStringLiteral("Senha-Comum-1"));
    ASSERT_TRUE(ModuloDados);
    ASSERT_NE(ModuloDados->EmpresaAdm.login(), ModuloDados->Empresa.login());
    OperadorComum operador;
    DefinirJanelaPrincipal(&operador);
    struct Janela {
        const char *item;
        std::function<std::unique_ptr<TEdicaoBase>()> criar;
        const char *tabela, *chave, *pasta, *outra;  // a parameter, and a column of his own
        const char *extras;                            // what a new row needs besides
    };
    const Janela janelas[] = {
        {"TabelaContaCorrenteEdicao", [] { return std::make_unique<TEdicaoContaCorrente>(); }, "CONTA", "CODCONTA",
         "PastaIntercambioCobranca", "NOMEBANCO", ""},
        {"immCarteriasCobranca", [] { return std::make_unique<TEdicaoCarteiraDeCobranca>(); }, "CartCob", "idCartCob",
         "PastaIntercambioCobranca", "Descricao", "idCONTA"},
    };
    auto valor = [](const QString &sql) { return Linha(sql); };
    try {
        for (const Janela &j : janelas) {
            SCOPED_TRACE(j.tabela);
            const QString t = QString::fromUtf8(j.tabela), k = QString::fromUtf8(j.chave), p = QString::fromUtf8(j.pasta),
                          o = QString::fromUtf8(j.outra);
            operador.liberados.clear();
            auto e = j.criar();
            ASSERT_FALSE(e->NaoInicializado());
            e->DefinirTextoDaChave(QStringLiteral("5"));
            e->BuscarRegistroDaChave();
            db::Dataset &m = e->TabelaEdicao;
            ASSERT_EQ(m.state(), db::DatasetState::Insert);
            m.fieldByName(o).setValue(QStringLiteral("Nova"));
            if (*j.extras)
                m.fieldByName(QString::fromUtf8(j.extras)).setValue(3);
            m.fieldByName(p).setValue(QStringLiteral("/troca/nova"));
            QString mensagem;
            int chave = 0;
            e->GravarRegistro(false, mensagem, &chave, true);
            EXPECT_TRUE(mensagem.startsWith(QString::fromUtf8("Operador sem permissão"))) << mensagem.toStdString();
            EXPECT_EQ(valor(QStringLiteral("select count(*) from [%1] where [%2] = 5").arg(t, k)), QStringLiteral("0"));
            EXPECT_EQ(m.fieldByName(p).asString(), QStringLiteral("/troca/nova"));

            operador.liberados << QString::fromUtf8(j.item);
            e->GravarRegistro(false, mensagem, &chave, true);
            EXPECT_EQ(mensagem, QString());
            EXPECT_EQ(valor(QStringLiteral("select [%1], [%2] from [%3] where [%4] = 5").arg(o, p, t, k)),
                      QStringLiteral("Nova|/troca/nova"));
            EXPECT_EQ(m.fieldByName(p).asString(), QStringLiteral("/troca/nova")) << "the record read again";

            // a change of both: each column by its own connection
            m.edit();
            m.fieldByName(o).setValue(QStringLiteral("Outra"));
            m.fieldByName(p).setValue(QStringLiteral("/troca/outra"));
            e->GravarRegistro(false, mensagem, &chave, true);
            EXPECT_EQ(mensagem, QString());
            EXPECT_EQ(valor(QStringLiteral("select [%1], [%2] from [%3] where [%4] = 5").arg(o, p, t, k)),
                      QStringLiteral("Outra|/troca/outra"));
            // his own connection still may not
            EXPECT_THROW(ModuloDados->Empresa.execute(QStringLiteral("UPDATE [%1] SET [%2] = '/x' WHERE [%3] = 5").arg(t, p, k)),
                         db::Error);
        }
    } catch (...) {
        DefinirJanelaPrincipal(nullptr);
        throw;
    }
    DefinirJanelaPrincipal(nullptr);
}

} // namespace
