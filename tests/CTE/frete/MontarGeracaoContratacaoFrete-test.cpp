// The freight contracting window on a real company: the carrier's uncontracted sale items of the
// period priced by its contracted prices, the marks moving the totals, "Gerar" proposing the
// carrier's payable worth the contracted freight (cancelled: nothing written), and its save
// marking each item with its calculated value, the value charged instead and why; an item
// contracted by another workstation meanwhile fails the save naming the document.
#include "CTE/frete/contratacao/MontarGeracaoContratacaoFrete.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/forms/controles/CampoDeData.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/NamedValues.h"
#include "platform/db/Transaction.h"
#include "NaJanela_p.h"

#include <QLineEdit>
#include <QPushButton>

#include <tuple>

namespace {

using namespace testefrete;

class MontarGeracaoContratacaoFrete : public ComConsultas {
protected:
    void SetUp() override
    {
        ComConsultas::SetUp();
        if (IsSkipped() || HasFatalFailure() || !ModuloDados)
            return;
        ModuloDados->Geral.execute(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD) values (100, 'Cliente')"));
        Registrar(500, Papel::Transportadora, QStringLiteral("Transportadora"));
        // priced, but no longer active
        Registrar(501, Papel::Transportadora, QStringLiteral("Outra Transportadora"), true);
        // priced, but not registered as a carrier
        ModuloDados->Geral.execute(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD) values (502, 'Sem Classe')"));
        for (const char *sql : {
                 "insert into REF (Numref, Codref, Ident, Tipo, Inativo) values (7, 'P7', 'Cimento', 'G', 'N'), (8, 'F8', 'Frete contratado', 'S', 'N'), "
                 "(9, 'V9', 'Velho', 'S', 'S')",
                 "insert into FreteContratado (Transportadora, [Região], Frete, [Ad Valorem], GRIS, Taxa, ICMS, [Pedágio]) values "
                 "(500, 'R1', 0.1, 0, 0, 0, 12, 0), (501, 'R1', 0.1, 0, 0, 0, 12, 0), (502, 'R1', 0.1, 0, 0, 0, 12, 0)",
                 "insert into DOCREC (NUMINT, Tipo, CODDOC, NUMDOC, SERDOC, DATAEMI, CLIENTE, TRANSPORTE, [Região], VALOR, VALORLCTO, SITPGTO) values "
                 "(10, 'Venda', 'NF', 1, '1', '2026-03-02 00:00:00', 100, 500, 'R1', 100, 100, 'P'), "
                 "(11, 'Venda', 'NF', 2, '1', '2026-03-03 16:00:00', 100, 500, 'R1', 50, 50, 'P'), "
                 "(12, 'Venda', 'NF', 3, '1', '2026-03-02 00:00:00', 100, 501, 'R1', 50, 50, 'P')",
                 "insert into DOCRECIT (ID_ITEM, NUMINT, NUMREF, QTDE, VALOR, PesoBruto, [ContrataçãoDeTransporte]) values "
                 "(1, 10, 7, 1, 50, 100, null), (2, 10, 7, 1, 50, 300, null), (3, 11, 7, 1, 50, 10, 900), (4, 12, 7, 1, 50, 10, null)",
                 "insert into EVENTO (CONTAEV, DESCEVENTO) values ('401', 'Fretes pagos')",
                 "insert into LCBA9 (CONTACC, A09_DESCST) values ('10', 'Transporte')",
                 "delete from FILIAL",
                 "insert into FILIAL (FILIAL, DESCFIL, ESTADO) values ('01', 'Matriz', 'MG')",
                 "insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('001', 'Pátio', '01')",
             })
            ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    }
    static void Marcar(db::Dataset &d, int linha, const QVariant &informado = {}, const QString &motivo = {})
    {
        d.first();
        for (int i = 0; i < linha; ++i)
            d.next();
        d.edit();
        d.fieldByName(QStringLiteral("Marca")).setValue(1);
        if (!informado.isNull()) {
            d.fieldByName(QStringLiteral("FreteInformado")).setValue(informado);
            d.fieldByName(QStringLiteral("Motivo")).setValue(motivo);
        }
        d.post();
    }
    static QString Linhas(const QString &sql)
    {
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        d.setLockType(db::LockType::ReadOnly);
        d.setSql(sql);
        d.open();
        QString r;
        for (d.first(); !d.eof(); d.next()) {
            for (int i = 0; i < d.fieldCount(); ++i)
                r += d.field(i).value().toString() + u'|';
            r += u'\n';
        }
        return r;
    }
    // The editor as the operator leaves it: place and classifications typed, then saved.
    static bool Gravar(TEdicaoDocFinanceiro &e, QString &mensagem)
    {
        db::Dataset &m = e.TabelaEdicao;
        m.fieldByName(QStringLiteral("LOCAL")).setValue(QStringLiteral("001"));
        const double valor = m.fieldByName(QStringLiteral("VALORLCTO")).asFloat();
        for (const auto &[conjunto, coluna, conta] : {std::tuple{"qryDocpagev", "CONTAEV", "401"}, std::tuple{"qryDocpagcc", "CONTACC", "10"}}) {
            db::Dataset *d = e.Conjunto(QString::fromLatin1(conjunto));
            if (!d->isActive())
                d->open();
            d->append();
            d->fieldByName(QString::fromLatin1(coluna)).setValue(QString::fromLatin1(conta));
            d->fieldByName(QStringLiteral("VALOR")).setValue(valor);
            d->post();
        }
        int chave = 0;
        e.GravarRegistro(false, mensagem, &chave, true);
        return mensagem.isEmpty();
    }
};

// The carrier and the product from the shared lookups, through the keys: only active carriers
// (a priced person who is no carrier, or no longer active, is not offered) and active products;
// a code typed shows its name, a name picked writes its code, a code outside the list none.
TEST_F(MontarGeracaoContratacaoFrete, TransportadoraEProdutoDasConsultas)
{
    TMontarGeracaoContratacaoFrete janela;
    Mostrar(janela);
    auto *transportadoras = janela.findChild<TDBEdicaoPesquisa *>(QStringLiteral("cbxTransportadora"));
    auto *produtos = janela.findChild<TDBEdicaoPesquisa *>(QStringLiteral("cbxProduto"));
    ASSERT_TRUE(transportadoras && produtos);
    EXPECT_EQ(Itens(transportadoras), QStringList{QStringLiteral("Transportadora")});
    EXPECT_EQ(Itens(produtos), (QStringList{QStringLiteral("Cimento"), QStringLiteral("Frete contratado")}));
    // no name before a code
    EXPECT_TRUE(transportadoras->currentText().isEmpty());
    EXPECT_TRUE(produtos->currentText().isEmpty());
    DigitarESair(janela.edtTransportadora, QStringLiteral("500"));
    EXPECT_EQ(transportadoras->currentText(), QStringLiteral("Transportadora"));
    DigitarESair(produtos, QStringLiteral("Frete contratado"));
    EXPECT_EQ(janela.edtProduto->text().trimmed(), QStringLiteral("8"));
    // an inactive product's code shows no name
    DigitarESair(janela.edtProduto, QStringLiteral("9"));
    EXPECT_TRUE(produtos->currentText().isEmpty()) << produtos->currentText().toStdString();
}

TEST_F(MontarGeracaoContratacaoFrete, OsMarcadosViramUmaContratacao)
{
    TMontarGeracaoContratacaoFrete janela;
    janela.edtTransportadora->setText(QStringLiteral("500"));
    janela.edtProduto->setText(QStringLiteral("8"));
    janela.edtDe->setDate(QDate(2026, 3, 2));
    janela.edtAte->setDate(QDate(2026, 3, 3));
    janela.Pesquisar(QString());
    // the contracted item and the other carrier's are not listed
    ASSERT_EQ(janela.qryVendas.recordCount(), 2);
    EXPECT_DOUBLE_EQ(janela.NaoMarcado, 100);
    EXPECT_DOUBLE_EQ(janela.qryVendas.fieldByName(QStringLiteral("FreteItem")).asFloat(), 10);
    Marcar(janela.qryVendas, 0);
    Marcar(janela.qryVendas, 1);
    EXPECT_DOUBLE_EQ(janela.Marcado, 100);
    EXPECT_TRUE(janela.btnAplicar->isEnabled());
    EXPECT_EQ(QStringList({janela.Totais.NaoMarcado->text(), janela.Totais.Marcado->text(), janela.Totais.Diferenca->text()}),
              QStringList({QStringLiteral("0,00"), QStringLiteral("100,00"), QStringLiteral("100,00")}));
    // code, number and series as one column
    EXPECT_EQ(janela.qryVendas.fieldByName(QStringLiteral("Documento")).asString(), QStringLiteral("NF 1 1"));

    // 10 + 30 at 12 %: 45.45, the difference shared by weight; cancelled, nothing is written
    double proposto = 0;
    QVariant fornecedor;
    janela.btnAplicarClick([&](TEdicaoDocFinanceiro &e) {
        proposto = e.TabelaEdicao.fieldByName(QStringLiteral("VALORLCTO")).asFloat();
        fornecedor = e.TabelaEdicao.fieldByName(QStringLiteral("FORNECEDOR")).value();
        return false;
    });
    EXPECT_NEAR(proposto, 45.45, 1e-9);
    EXPECT_EQ(fornecedor.toInt(), 500);
    EXPECT_EQ(Linhas(QStringLiteral("select count(*) from DOCPAG")), QStringLiteral("0|\n"));
    janela.qryVendas.first();
    EXPECT_NEAR(janela.qryVendas.fieldByName(QStringLiteral("FreteCalculado")).asFloat(), 10 + (40 / 0.88 - 40) / 4, 1e-9);

    // the second item charged otherwise, with its motive; saved
    Marcar(janela.qryVendas, 1, 20.0, QStringLiteral("Acordo"));
    QString mensagem;
    janela.btnAplicarClick([&](TEdicaoDocFinanceiro &e) {
        proposto = e.TabelaEdicao.fieldByName(QStringLiteral("VALORLCTO")).asFloat();
        return Gravar(e, mensagem);
    });
    ASSERT_EQ(mensagem, QString());
    EXPECT_NEAR(proposto, 31.36, 1e-9);
    const QString numint = Linhas(QStringLiteral("select NUMINT from DOCPAG")).section(u'|', 0, 0);
    EXPECT_EQ(Linhas(QString::fromUtf8("select ID_ITEM, [ContrataçãoDeTransporte], FreteCalculado, FreteInformado, [MotivoAlteraçãoFrete] "
                                       "from DOCRECIT where ID_ITEM in (1, 2) order by ID_ITEM")),
              QString::fromUtf8("1|%1|11.36|||\n2|%1|34.09|20|Acordo|\n").arg(numint));
    // searched again: nothing left to contract
    EXPECT_EQ(janela.qryVendas.recordCount(), 0);
}

// "Gerar" with nothing marked proposes the carrier's payable at 0 and its save links no item.
TEST_F(MontarGeracaoContratacaoFrete, NadaMarcadoProposZeroENaoVincula)
{
    TMontarGeracaoContratacaoFrete janela;
    janela.edtTransportadora->setText(QStringLiteral("500"));
    janela.edtProduto->setText(QStringLiteral("8"));
    janela.edtDe->setDate(QDate(2026, 3, 2));
    janela.edtAte->setDate(QDate(2026, 3, 3));
    janela.Pesquisar(QString());
    ASSERT_EQ(janela.qryVendas.recordCount(), 2);
    EXPECT_DOUBLE_EQ(janela.Marcado, 0);
    double proposto = -1;
    QString mensagem;
    janela.btnAplicarClick([&](TEdicaoDocFinanceiro &e) {
        proposto = e.TabelaEdicao.fieldByName(QStringLiteral("VALORLCTO")).asFloat();
        return Gravar(e, mensagem);
    });
    EXPECT_DOUBLE_EQ(proposto, 0);
    EXPECT_EQ(Linhas(QString::fromUtf8("select ID_ITEM, [ContrataçãoDeTransporte] from DOCRECIT where ID_ITEM in (1, 2, 4) order by ID_ITEM")),
              QStringLiteral("1||\n2||\n4||\n"))
        << mensagem.toStdString();
}

TEST_F(MontarGeracaoContratacaoFrete, ItemContratadoNoMeioTempoFalhaAGravacao)
{
    db::Connection &c = ModuloDados->Empresa;
    frete::VincularContratacao(c, {{10, 7, 1, 11.36, 0, {}}}, 70);
    db::TransactionGuard t(c);
    try {
        frete::VincularContratacao(c, {{10, 7, 2, 34.09, 0, {}}, {10, 7, 1, 11.36, 0, {}}}, 71);
        ADD_FAILURE() << "an item contracted twice";
    } catch (const EErro &e) {
        EXPECT_EQ(e.Mensagem(), QString::fromUtf8("O item 1 já foi contratado no documento 70"));
    }
}

TEST(OrdemDasVendas, SoColunasDaLista)
{
    const QStringList colunas{QStringLiteral("Interno"), QStringLiteral("Cliente"), QString::fromUtf8("Emissão")};
    EXPECT_EQ(frete::OrdemDasVendas(QStringLiteral("cliente"), colunas), QString::fromUtf8("ORDER BY [Cliente],[Emissão]"));
    EXPECT_EQ(frete::OrdemDasVendas(QString::fromUtf8("Emissão"), colunas), QString::fromUtf8("ORDER BY [Emissão]"));
    EXPECT_EQ(frete::OrdemDasVendas(QStringLiteral("Cliente] desc; drop table DOCREC --"), colunas), QString::fromUtf8("ORDER BY [Emissão]"));
}

}
