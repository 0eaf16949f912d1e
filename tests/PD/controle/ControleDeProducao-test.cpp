// The production and stock control book over a company database made by the program: by fiscal
// documents (the fiscal rows' entries and exits, a sale's component rows at their share, the
// untaxed shipments both ways) and by every movement (signed, printed as absolute values, the
// auxiliary unit); the balance from the stock before the period, day groups with their sums,
// the period's totals and the values by entry and exit code; both days of the period whole.
#include "PD/controle/ControleDeProducao.h"
#include "PD/controle/RelControleDeProducao.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/reports/ServicosRelatorio.h"
#include "support/ExportacaoDeTexto.h"
#include "support/ModuloConectado.h"

#include "../../Repositorio/reports/ItensPreparados.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QSpinBox>

namespace {

using pd::TVarianteDoControle;

class ControleDeProducaoNoBanco : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ModuloDados->Geral.execute(QStringLiteral("insert into CODFIS (CODFIS, DESCCOD, CODENTSAI) values ('1102', 'Compra', '1'), "
                                                  "('2102', 'Compra de fora', '2'), ('5102', 'Venda', '1'), ('6102', 'Venda para fora', '2')"));
        for (const char *sql : {
                 "update PEMPRESA set CGC = '12345678000195'",
                 "insert into FILIAL (FILIAL, DESCFIL, ESTAB, INCEST) values ('01', 'Matriz Tessela', '000195', '062.123.456'), ('02', 'Loja', '000276', '')",
                 "insert into LOCAL (LOCAL, DESCLOC, FILIAL, Terceiro) values ('1', 'Depósito', '01', 'N'), ('3', 'Loja', '02', 'N')",
                 "insert into REF (Numref, Codref, Ident, Unidade, Uniaux, fatuniaux, Codipi, TipRef, Tipo) values "
                 "(1, 'F1', 'Fio', 'KG', 'RL', 10, '7408', '01', 'G'), (2, 'C2', 'Cabo', 'M', null, 0, '8544', '01', 'G'), "
                 "(3, 'B3', 'Bobina', 'UN', null, null, '8544', '02', 'G'), (4, 'P4', 'Porca', 'UN', null, null, '7318', '01', 'G')",
                 // before the period: the opening stock of the fio (10) and of the porca, which never moves in it
                 "insert into DOCPAG (NUMINT, Tipo, TIPMOV, LOCAL, FILIAL, DATAEMI, DATENT, SITPGTO, CODDOC, SERDOC, NUMDOC, CODFIS) values "
                 "(101, 'Entrada', 'E', '1', '01', '2025-10-20 00:00:00.000', '2025-10-20 10:00:00.000', 'P', 'NF', '1', '11', '1102'), "
                 "(102, 'Entrada', 'E', '1', '01', '2025-11-30 00:00:00.000', '2025-11-30 10:00:00.000', 'P', 'NF', '1', '12', '1102'), "
                 "(103, 'Simples remessa não tributada', 'E', '1', null, '2025-12-29 00:00:00.000', '2025-12-29 08:00:00.000', 'P', 'RM', '', '13', null), "
                 "(104, 'Simples Faturamento', 'E', '1', '01', '2025-12-05 00:00:00.000', '2025-12-05 09:00:00.000', 'P', 'NF', '1', '14', '1102'), "
                 "(105, 'Entrada', 'E', '1', '01', '2025-12-10 00:00:00.000', '2025-12-10 09:00:00.000', 'P', 'NF', '1', '15', '1999'), "
                 "(106, 'Entrada', 'E', '1', '01', '2025-12-12 00:00:00.000', '2025-12-12 09:00:00.000', 'C', 'NF', '1', '16', '1102'), "
                 "(107, 'Entrada', 'E', '3', '02', '2025-12-12 00:00:00.000', '2025-12-12 09:00:00.000', 'P', 'NF', '1', '17', '1102'), "
                 "(108, 'Entrada', 'E', '1', '01', '2025-12-31 00:00:00.000', '2025-12-31 23:59:00.000', 'P', 'NF', '1', '18', '2102'), "
                 "(109, 'Entrada', 'E', '1', '01', '2026-01-01 00:00:00.000', '2026-01-01 00:00:00.000', 'P', 'NF', '1', '19', '1102')",
                 "insert into DOCPAGIT (NUMINT, NUMREF, QTDE, VALOR, IPI, DESPESAS) values (101, 1, 10, 5, 0, 0), (101, 4, 3, 1, 0, 0), "
                 "(102, 1, 5, 6, 0.5, 1), (103, 1, 2, 1, 0, 0), (104, 1, 4, 6, 0, 0), (105, 2, 1, 9, 0, 0), (106, 1, 50, 1, 0, 0), "
                 "(107, 1, 60, 1, 0, 0), (108, 2, 3, 10, 1, 0), (109, 2, 70, 1, 0, 0)",
                 // a compound sale whose component is the fio; an untaxed shipment sent; a sale out of the state
                 "insert into DOCREC (NUMINT, Tipo, TIPMOV, LOCAL, FILIAL, DATAEMI, DATSAI, SITPGTO, CODDOC, SERDOC, NUMDOC, CODFIS) values "
                 "(201, 'Venda', 'S', '1', '01', '2025-11-30 00:00:00.000', '2025-11-30 15:00:00.000', 'P', 'NF', '2', '21', '5102'), "
                 "(202, 'Simples remessa não tributada', 'S', '1', null, '2025-12-29 00:00:00.000', '2025-12-29 10:00:00.000', 'P', 'RM', '', '22', null), "
                 "(203, 'Venda', 'S', '1', '01', '2025-12-29 00:00:00.000', '2025-12-29 11:00:00.000', 'P', 'NF', '2', '23', '6102')",
                 "insert into DOCRECIT (NUMINT, NUMREF, QTDE, VALOR, IPI, Componente, Valorcomp) values "
                 "(201, 3, 1, 20, 0, 'N', null), (201, 1, 2, 0, 0, 'S', 12.5), (202, 1, 1, 3, 0, 'N', null), (203, 1, 3, 7, 0.2, 'N', null)",
             })
            ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    }
    void TearDown() override
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<TVisualizacaoDeRelatorio *>(w))
                delete w;
        ModuloConectado::TearDown();
    }
    static pd::TOpcoesDoControle opcoes(const char *filial = "01", bool auxiliar = false)
    {
        return {QDate(2025, 11, 1), QDate(2025, 12, 31), QString::fromLatin1(filial), auxiliar};
    }
    static std::string ler(TVarianteDoControle v, const pd::TOpcoesDoControle &o, const QString &filtro = {}, const QVariantMap &valores = {})
    {
        return pd::LerControle(ModuloDados->Empresa, v, o, filtro, valores).join(u'\n').toStdString();
    }
};

// Entries and exits of the fiscal rows: the simple billing, an unknown CFOP, a cancelled note,
// another branch and the next day left out; the component row at its share, the untaxed
// shipments as code 1; two day groups with their sums; a product without movement absent.
TEST_F(ControleDeProducaoNoBanco, ApenasDocumentosFiscais)
{
    EXPECT_EQ(ler(TVarianteDoControle::DocumentosFiscais, opcoes()),
              "Produto : 1 - Fio | Unidade : KG | Classificação fiscal : 7408 | Estoque inicial: 10,000\n"
              "NF | 1 | 12 | 30/11/2025 | 30/11/2025 | 1102 | Ent | 1 | 5,000 | 30,00 | 2,50 | 15,000\n"
              "NF | 2 | 21 | 30/11/2025 | 30/11/2025 | 5102 | Saí | 1 | 2,000 | 12,50 | 0,00 | 13,000\n"
              "Sub-total..............: Ent | 5,000 | 30,00 | 2,50\n"
              "Sub-total..............: Saí | 2,000 | 12,50 | 0,00 | Estoque: 13,000\n"
              "RM |  | 13 | 29/12/2025 | 29/12/2025 |  | Ent | 1 | 2,000 | 2,00 | 0,00 | 15,000\n"
              "RM |  | 22 | 29/12/2025 | 29/12/2025 |  | Saí | 1 | 1,000 | 3,00 | 0,00 | 14,000\n"
              "NF | 2 | 23 | 29/12/2025 | 29/12/2025 | 6102 | Saí | 2 | 3,000 | 21,00 | 0,60 | 11,000\n"
              "Sub-total..............: Ent | 2,000 | 2,00 | 0,00\n"
              "Sub-total..............: Saí | 4,000 | 24,00 | 0,60 | Estoque: 11,000\n"
              "Total do período ..............: Ent | 7,000 | 32,00 | 2,50\n"
              "Total do período ..............: Saí | 6,000 | 36,50 | 0,60 | Estoque final: 11,000\n"
              "Total por código | De entradas | De saídas\n"
              "1- No próprio estabelecimento: | 32,00 | 15,50\n"
              "2- De outro estabelecimento...: | 0,00 | 21,00\n"
              "3- Diversas ............................: | 0,00 | 0,00\n"
              "Produto : 2 - Cabo | Unidade : M | Classificação fiscal : 8544 | Estoque inicial: 0,000\n"
              "NF | 1 | 18 | 31/12/2025 | 31/12/2025 | 2102 | Ent | 2 | 3,000 | 30,00 | 3,00 | 3,000\n"
              "Sub-total..............: Ent | 3,000 | 30,00 | 3,00\n"
              "Sub-total..............: Saí | 0,000 | 0,00 | 0,00 | Estoque: 3,000\n"
              "Total do período ..............: Ent | 3,000 | 30,00 | 3,00\n"
              "Total do período ..............: Saí | 0,000 | 0,00 | 0,00 | Estoque final: 3,000\n"
              "Total por código | De entradas | De saídas\n"
              "1- No próprio estabelecimento: | 0,00 | 0,00\n"
              "2- De outro estabelecimento...: | 30,00 | 0,00\n"
              "3- Diversas ............................: | 0,00 | 0,00\n"
              "Produto : 3 - Bobina | Unidade : UN | Classificação fiscal : 8544 | Estoque inicial: 0,000\n"
              "NF | 2 | 21 | 30/11/2025 | 30/11/2025 | 5102 | Saí | 1 | 1,000 | 20,00 | 0,00 | -1,000\n"
              "Sub-total..............: Ent | 0,000 | 0,00 | 0,00\n"
              "Sub-total..............: Saí | 1,000 | 20,00 | 0,00 | Estoque: -1,000\n"
              "Total do período ..............: Ent | 0,000 | 0,00 | 0,00\n"
              "Total do período ..............: Saí | 1,000 | 20,00 | 0,00 | Estoque final: -1,000\n"
              "Total por código | De entradas | De saídas\n"
              "1- No próprio estabelecimento: | 0,00 | 20,00\n"
              "2- De outro estabelecimento...: | 0,00 | 0,00\n"
              "3- Diversas ............................: | 0,00 | 0,00");
    // without a branch nothing is found
    EXPECT_EQ(ler(TVarianteDoControle::DocumentosFiscais, opcoes("")), "");
}

// Every movement of the branch: the simple billing and the unknown CFOP (code 1) in, an entry's
// value with its expenses, exits printed positive; the auxiliary unit multiplies every quantity
// of a product with a factor and names its unit; without a branch, nothing but the message.
TEST_F(ControleDeProducaoNoBanco, TodaMovimentacao)
{
    struct Caso {
        bool auxiliar;
        std::vector<const char *> linhas;
    };
    const Caso casos[] = {
        {false,
         {"Produto : 1 - Fio | Unidade : KG | Classificação fiscal : 7408 | Estoque inicial: 10,000",
          "NF | 1 | 12 | 30/11/2025 | 30/11/2025 | 1102 | Ent | 1 | 5,000 | 35,00 | 2,50 | 15,000",
          "NF | 1 | 14 | 05/12/2025 | 05/12/2025 | 1102 | Ent | 1 | 4,000 | 24,00 | 0,00 | 19,000",
          "NF | 2 | 23 | 29/12/2025 | 29/12/2025 | 6102 | Saí | 2 | 3,000 | 21,00 | 0,60 | 17,000",
          "Sub-total..............: Saí | 4,000 | 24,00 | 0,60 | Estoque: 17,000",
          "Total do período ..............: Ent | 11,000 | 61,00 | 2,50",
          "Total do período ..............: Saí | 4,000 | 24,00 | 0,60 | Estoque final: 17,000",
          "1- No próprio estabelecimento: | 61,00 | 3,00",
          "NF | 1 | 15 | 10/12/2025 | 10/12/2025 | 1999 | Ent | 1 | 1,000 | 9,00 | 0,00 | 1,000",
          "1- No próprio estabelecimento: | 9,00 | 0,00",
          "NF | 2 | 21 | 30/11/2025 | 30/11/2025 | 5102 | Saí | 1 | 1,000 | 20,00 | 0,00 | -1,000"}},
        {true,
         {"Produto : 1 - Fio | Unidade : RL | Classificação fiscal : 7408 | Estoque inicial: 100,000",
          "NF | 1 | 12 | 30/11/2025 | 30/11/2025 | 1102 | Ent | 1 | 50,000 | 35,00 | 2,50 | 150,000",
          "Sub-total..............: Saí | 40,000 | 24,00 | 0,60 | Estoque: 170,000",
          "Total do período ..............: Ent | 110,000 | 61,00 | 2,50",
          // a factor of 0 leaves the quantities as they are
          "Produto : 2 - Cabo | Unidade : M | Classificação fiscal : 8544 | Estoque inicial: 0,000",
          "NF | 1 | 18 | 31/12/2025 | 31/12/2025 | 2102 | Ent | 2 | 3,000 | 30,00 | 3,00 | 4,000"}},
    };
    for (const Caso &c : casos) {
        const QStringList livro = pd::LerControle(ModuloDados->Empresa, TVarianteDoControle::TodaMovimentacao, opcoes("01", c.auxiliar));
        EXPECT_EQ(livro.size(), 41) << c.auxiliar;
        for (const char *l : c.linhas)
            EXPECT_TRUE(livro.contains(QString::fromUtf8(l))) << l << "\n" << livro.join(u'\n').toStdString();
    }
    try {
        pd::LerControle(ModuloDados->Empresa, TVarianteDoControle::TodaMovimentacao, opcoes(""));
        ADD_FAILURE() << "sem filial";
    } catch (const EErro &e) {
        EXPECT_EQ(e.Mensagem().toStdString(), "Filial deve ser preenchida");
    }
}

// The operator's filter narrows the lines listed (the balance runs over them), never the day's,
// the period's or the codes' sums.
TEST_F(ControleDeProducaoNoBanco, OFiltroEscolheAsLinhasNaoAsSomas)
{
    const QStringList livro = pd::LerControle(ModuloDados->Empresa, TVarianteDoControle::DocumentosFiscais, opcoes(),
                                              QStringLiteral("t.E_S = :Sentido and t.Produto = 1"), {{QStringLiteral("Sentido"), QString::fromUtf8("Saí")}});
    EXPECT_EQ(livro.join(u'\n').toStdString(),
              "Produto : 1 - Fio | Unidade : KG | Classificação fiscal : 7408 | Estoque inicial: 10,000\n"
              "NF | 2 | 21 | 30/11/2025 | 30/11/2025 | 5102 | Saí | 1 | 2,000 | 12,50 | 0,00 | 8,000\n"
              "Sub-total..............: Ent | 5,000 | 30,00 | 2,50\n"
              "Sub-total..............: Saí | 2,000 | 12,50 | 0,00 | Estoque: 8,000\n"
              "RM |  | 22 | 29/12/2025 | 29/12/2025 |  | Saí | 1 | 1,000 | 3,00 | 0,00 | 7,000\n"
              "NF | 2 | 23 | 29/12/2025 | 29/12/2025 | 6102 | Saí | 2 | 3,000 | 21,00 | 0,60 | 4,000\n"
              "Sub-total..............: Ent | 2,000 | 2,00 | 0,00\n"
              "Sub-total..............: Saí | 4,000 | 24,00 | 0,60 | Estoque: 4,000\n"
              "Total do período ..............: Ent | 7,000 | 32,00 | 2,50\n"
              "Total do período ..............: Saí | 6,000 | 36,50 | 0,60 | Estoque final: 4,000\n"
              "Total por código | De entradas | De saídas\n"
              "1- No próprio estabelecimento: | 32,00 | 15,50\n"
              "2- De outro estabelecimento...: | 0,00 | 21,00\n"
              "3- Diversas ............................: | 0,00 | 0,00");
}

// The window's run: the options into the statements, the book computed once under its own head
// (the firm, the CNPJ of the branch, the sheet from the first page chosen, the period); preview
// and text export give the same lines, the text byte for byte.
TEST_F(ControleDeProducaoNoBanco, AJanelaImprimeOLivro)
{
    RegistrarRelatorios();
    pd::TRegistroDeControleDeProducao janela(nullptr, TVarianteDoControle::DocumentosFiscais);
    EXPECT_EQ(janela.windowTitle().toStdString(), "Registro de controle de produção e estoque");
    EXPECT_FALSE(janela.pgcInfo->isTabVisible(janela.pgcInfo->indexOf(janela.pgnElementos)));
    janela.edtDataIni->setDate(QDate(2025, 11, 1));
    janela.edtDataFim->setDate(QDate(2025, 12, 31));
    janela.edtFilial->setText(QStringLiteral("01"));
    janela.edtPagIni->setValue(7);
    janela.memFiltro->setPlainText(QStringLiteral("Produto: 1"));
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
    ASSERT_TRUE(tela) << presenter.texts().join(u'\n').toStdString();
    const QStringList esperado = pd::LerControle(ModuloDados->Empresa, TVarianteDoControle::DocumentosFiscais, opcoes(), QStringLiteral("t.Produto = 1"));
    ASSERT_EQ(esperado.size(), 16);
    EXPECT_EQ(testsupport::textos(tela->Preparado(), QStringLiteral("detLinha")), esperado);
    EXPECT_EQ(testsupport::textos(tela->Preparado(), QStringLiteral("memFolha")), QStringList{QStringLiteral("Folha : 7")});
    EXPECT_EQ(testsupport::textos(tela->Preparado(), QStringLiteral("memCNPJ")), QStringList{QStringLiteral("CNPJ (MF) : 12.345.678/0001-95")});
    ASSERT_TRUE(tela->Preparar());
    EXPECT_EQ(testsupport::textos(tela->Preparado(), QStringLiteral("detLinha")), esperado);
    tela.reset();
    testsupport::CompararComOEsperado(testsupport::ExportarTexto(janela), QStringLiteral("PD/golden/ControleDeProducao.txt"));

    // every movement wants a branch: the message, and nothing printed
    pd::TRegistroDeControleDeProducao geral(nullptr, TVarianteDoControle::TodaMovimentacao);
    geral.edtFilial->clear();
    try {
        delete geral.Visualizar();
        ADD_FAILURE() << "sem filial";
    } catch (const EErro &e) {
        EXPECT_EQ(e.Mensagem().toStdString(), "Filial deve ser preenchida");
    }
}

// The sheets are numbered from the first page chosen: with 7, the first sheet is 7, the next 8,
// the book's head on each.
TEST_F(ControleDeProducaoNoBanco, FolhasDesdeAPaginaInicial)
{
    // eight more products, each moved once in the period: more lines than one sheet holds
    for (int p = 11; p <= 18; ++p) {
        ModuloDados->Empresa.execute(QStringLiteral("insert into REF (Numref, Codref, Ident, Unidade, Tipo) values (%1, 'P%1', 'Peça %1', 'UN', 'G')").arg(p));
        ModuloDados->Empresa.execute(QStringLiteral("insert into DOCPAGIT (NUMINT, NUMREF, QTDE, VALOR, IPI, DESPESAS) values (102, %1, 1, 1, 0, 0)").arg(p));
    }
    RegistrarRelatorios();
    pd::TRegistroDeControleDeProducao janela(nullptr, TVarianteDoControle::TodaMovimentacao);
    janela.edtDataIni->setDate(QDate(2025, 11, 1));
    janela.edtDataFim->setDate(QDate(2025, 12, 31));
    janela.edtFilial->setText(QStringLiteral("01"));
    janela.edtPagIni->setValue(7);
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
    ASSERT_TRUE(tela) << presenter.texts().join(u'\n').toStdString();
    const report::PreparedReport &r = tela->Preparado();
    ASSERT_GE(r.pages.size(), 2u);
    QStringList folhas;
    for (const report::PreparedPage &p : r.pages)
        folhas << testsupport::textos(p, QStringLiteral("memFolha"));
    EXPECT_EQ(folhas.value(0), QStringLiteral("Folha : 7"));
    EXPECT_EQ(folhas.value(1), QStringLiteral("Folha : 8"));
    EXPECT_EQ(folhas.size(), qsizetype(r.pages.size())) << "the head on every sheet";
}

}
