// The summarised stock value: the stock at the end of the chosen day asked once per product and
// place (two colour rows holding 10 value 10 units), the three pages from the same rows, a
// product without manufacturer or known group under its own heading, and by branch the branch's
// own places; the window's options line and text export.
#include "PD/valor/RelValorResumido.h"
#include "PD/valor/ValorResumido.h"
#include "Repositorio/reports/ServicosRelatorio.h"
#include "platform/db/Procedures.h"
#include "platform/db/Session.h"
#include "platform/report/TextExporter.h"
#include "support/ModuloConectado.h"

#include "../../Repositorio/reports/ItensPreparados.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>

#include <algorithm>

namespace {

using pd::TVarianteDoResumido;

class ValorResumidoNoBanco : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        for (const char *sql : {
                 "insert into FILIAL (FILIAL, DESCFIL) values ('01', 'Matriz'), ('02', 'Loja')",
                 "insert into LOCAL (LOCAL, DESCLOC, FILIAL, Terceiro) values ('1', 'Depósito', '01', 'N'), ('2', 'Terceiro', '01', 'S'), ('3', 'Loja', '02', 'N')",
                 "insert into TIPREF (TIPREF, DESCTIPO) values ('01', 'Ferragens')",
                 "insert into CADASTRO (NUMCAD, NOMECAD) values (77, 'Fábrica')",
                 "insert into REF (Numref, Codref, Ident, Unidade, Tipo, TipRef, Fornecedor, UNIAUX, FATUNIAUX) values "
                 "(1, 'A1', 'Parafuso', 'UN', 'G', '01', 77, 'CX', 10), (2, 'B2', 'Tinta', 'LT', 'G', '02', NULL, NULL, 0)",
                 "insert into ESTOQUE (LOCAL, NUMREF, COR, ESTINST) values ('1', 1, '', 7), ('2', 1, '', 100), ('3', 1, '', 4), "
                 "('1', 2, 'AZ', 6), ('1', 2, 'VM', 4)",
                 "insert into DOCPAG (NUMINT, Tipo, TIPMOV, LOCAL, DATAEMI, DATENT, SITPGTO) values "
                 "(101, 'Entrada', 'E', '1', '2026-01-10', '2026-01-10 10:00:00.000', 'P'), "
                 "(102, 'Entrada', 'E', '2', '2026-01-05', '2026-01-05 10:00:00.000', 'P'), "
                 "(103, 'Entrada', 'E', '3', '2026-01-20', '2026-01-20 10:00:00.000', 'P')",
                 "insert into DOCPAGIT (NUMINT, NUMREF, QTDE, VALOR, IPI, COR) values (101, 1, 10, 5, 0, NULL), (101, 2, 6, 8, 0, 'AZ'), "
                 "(101, 2, 4, 8, 0, 'VM'), (102, 1, 100, 1, 0, NULL), (103, 1, 4, 6, 0, NULL)",
                 "insert into DOCREC (NUMINT, Tipo, TIPMOV, LOCAL, DATAEMI, DATSAI, SITPGTO) values "
                 "(201, 'Venda', 'S', '1', '2026-01-31', '2026-01-31 23:59:00.000', 'P')",
                 "insert into DOCRECIT (NUMINT, NUMREF, QTDE, VALOR) values (201, 1, 3, 20)",
             })
            ModuloDados->Empresa.execute(QString::fromUtf8(sql));
        for (int produto : {1, 2})
            for (const char *filial : {"01", "02"}) {
                QVariantMap in{{QStringLiteral("Numref"), produto}, {QStringLiteral("Filial"), QString::fromLatin1(filial)},
                               {QStringLiteral("DataInicial"), QDateTime(QDate(2026, 1, 1), QTime(0, 0))}}, out;
                std::vector<db::Rowset> r;
                ModuloDados->Empresa.session().call(ModuloDados->Empresa, QStringLiteral("CalcularCustoMedio"), in, out, r);
            }
    }
    void TearDown() override
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<TVisualizacaoDeRelatorio *>(w))
                delete w;
        ModuloConectado::TearDown();
    }
    QString texto(TVarianteDoResumido v, QDate data, bool aux = false)
    {
        pd::TOpcoesDoResumido o;
        o.Data = data;
        o.UnidadeAuxiliar = aux;
        return pd::TextoDoResumido(pd::LerResumido(ModuloDados->Empresa, v, o, {})).join(u'\n');
    }
};

TEST_F(ValorResumidoNoBanco, PorLocalAoFimDoDia)
{
    // the third party's place values at its branch's cost, asked of the branch's own places
    EXPECT_EQ(texto(TVarianteDoResumido::PorLocal, QDate(2026, 1, 31)).toStdString(),
              "Valor de Estoque por Cadastro\n"
              "Local : 1 - Depósito\n"
              "Fornecedor | Estoque | Valor\n"
              "0 - Sem fabricante cadastrado | 10,0000 | 80,00\n"
              "77 - Fábrica | 7,0000 | 35,00\n"
              "Total | 17,0000 | 115,00\n"
              "Local : 2 - Terceiro\n"
              "Fornecedor | Estoque | Valor\n"
              "77 - Fábrica | 100,0000 | 500,00\n"
              "Total | 100,0000 | 500,00\n"
              "Local : 3 - Loja\n"
              "Fornecedor | Estoque | Valor\n"
              "77 - Fábrica | 4,0000 | 24,00\n"
              "Total | 4,0000 | 24,00\n"
              "Valor de Estoque por Grupo de Produtos\n"
              "Local : 1 - Depósito\n"
              "Grupo | Estoque | Valor\n"
              "01 - Ferragens | 7,0000 | 35,00\n"
              "02 -  | 10,0000 | 80,00\n"
              "Total | 17,0000 | 115,00\n"
              "Local : 2 - Terceiro\n"
              "Grupo | Estoque | Valor\n"
              "01 - Ferragens | 100,0000 | 500,00\n"
              "Total | 100,0000 | 500,00\n"
              "Local : 3 - Loja\n"
              "Grupo | Estoque | Valor\n"
              "01 - Ferragens | 4,0000 | 24,00\n"
              "Total | 4,0000 | 24,00\n"
              "Valor de Estoque Geral por Local\n"
              "Local | Estoque | Valor\n"
              "1 - Depósito | 17,0000 | 115,00\n"
              "2 - Terceiro | 100,0000 | 500,00\n"
              "3 - Loja | 4,0000 | 24,00");
    // the day before, the exit of the 31st at 23:59 has not happened; the auxiliary unit changes
    // the quantity only
    const QString antes = texto(TVarianteDoResumido::PorLocal, QDate(2026, 1, 30), true);
    EXPECT_TRUE(antes.contains(QStringLiteral("\n1 - Depósito | 110,0000 | 130,00"))) << antes.toStdString();
}

// Each "Totalizar valores por" item reads only its own value's join: the pages it prints are
// those the statement reading every value gives.
TEST_F(ValorResumidoNoBanco, CadaTotalizacaoLeSoSeuValor)
{
    const QDateTime dia(QDate(2026, 2, 1), QTime(0, 0));
    const db::ParamLookup data = [&](const QString &) { return QVariant(dia); };
    for (TVarianteDoResumido v : {TVarianteDoResumido::PorLocal, TVarianteDoResumido::PorFilial})
        for (int totalizar = 0; totalizar < int(pd::TotalizacoesDoResumido().size()); ++totalizar) {
            SCOPED_TRACE(totalizar);
            pd::TOpcoesDoResumido o;
            o.Data = QDate(2026, 1, 31);
            o.Totalizar = totalizar;
            const db::Result todos = ModuloDados->Empresa.session().execute(ModuloDados->Empresa, pd::ConsultaDoResumido(v, false, {}), data, 0);
            const QStringList esperado = pd::TextoDoResumido(pd::CalcularResumido(v, o, todos));
            EXPECT_EQ(pd::TextoDoResumido(pd::LerResumido(ModuloDados->Empresa, v, o, {})), esperado);
            EXPECT_NE(esperado.join(u'\n').indexOf(QStringLiteral(" | ")), -1);
        }
}

TEST_F(ValorResumidoNoBanco, PorFilialComOsLocaisProprios)
{
    const QStringList linhas = texto(TVarianteDoResumido::PorFilial, QDate(2026, 1, 31)).split(u'\n');
    EXPECT_EQ(linhas.mid(linhas.size() - 3).join(u'\n').toStdString(),
              "Filial | Estoque | Valor\n01 - Matriz | 17,0000 | 115,00\n02 - Loja | 4,0000 | 24,00");
    // by branch the heads name the branch by its code, a product without a manufacturer goes
    // under an empty one, and no footer totals a branch
    EXPECT_TRUE(linhas.contains(QStringLiteral("Filial : 01"))) << linhas.join(u'\n').toStdString();
    EXPECT_TRUE(linhas.contains(QStringLiteral(" -  | 10,0000 | 80,00"))) << linhas.join(u'\n').toStdString();
    EXPECT_FALSE(std::any_of(linhas.cbegin(), linhas.cend(), [](const QString &l) { return l.startsWith(QStringLiteral("Total")); }));
}

TEST_F(ValorResumidoNoBanco, UmMovimentoComOLugarEmOutraCaixaContaNoLugar)
{
    // a place's code compares without case, as its stock row's: an entry typed "x" stands at "X"
    for (const char *sql : {
             "insert into LOCAL (LOCAL, DESCLOC, FILIAL, Terceiro) values ('X', 'Galpão', '01', 'N')",
             "insert into ESTOQUE (LOCAL, NUMREF, COR, ESTINST) values ('X', 1, '', 5)",
             "insert into DOCPAG (NUMINT, Tipo, TIPMOV, LOCAL, DATAEMI, DATENT, SITPGTO) values "
             "(104, 'Entrada', 'E', 'x', '2026-01-12', '2026-01-12 10:00:00.000', 'P')",
             "insert into DOCPAGIT (NUMINT, NUMREF, QTDE, VALOR, IPI, COR) values (104, 1, 5, 5, 0, NULL)",
         })
        ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    const QString geral = texto(TVarianteDoResumido::PorLocal, QDate(2026, 1, 31));
    EXPECT_TRUE(geral.endsWith(QString::fromUtf8("\nX - Galpão | 5,0000 | 25,00"))) << geral.toStdString();
}

TEST_F(ValorResumidoNoBanco, AJanelaImprime)
{
    RegistrarRelatorios();
    pd::TValorResumido janela(nullptr, TVarianteDoResumido::PorLocal);
    janela.edtData->setDate(QDate(2026, 1, 31));
    for (QCheckBox *c : {janela.cbxIdentificacao, janela.cbxData, janela.cbxHora, janela.cbxPagina})
        c->setChecked(true);
    EXPECT_EQ(janela.DescricaoDasOpcoes().toStdString(), "Data: 31/01/2026\r\nTotalizar valores por: Custo médio");
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
    ASSERT_TRUE(tela) << presenter.texts().join(u'\n').toStdString();
    ASSERT_TRUE(tela->Preparar());
    // the three pages in order, each on a sheet of its own, printing the rows computed before
    const report::PreparedReport &preparado = tela->Preparado();
    ASSERT_EQ(preparado.pages.size(), 3u);
    EXPECT_EQ(testsupport::textos(preparado.pages[0], QStringLiteral("cabCadastro")), QStringList{QStringLiteral("Valor de Estoque por Cadastro")});
    EXPECT_EQ(testsupport::textos(preparado.pages[1], QStringLiteral("cabGrupo")),
              QStringList{QStringLiteral("Valor de Estoque por Grupo de Produtos")});
    EXPECT_EQ(testsupport::textos(preparado.pages[2], QStringLiteral("cabGeral")), QStringList{QStringLiteral("Valor de Estoque Geral por Local")});
    pd::TOpcoesDoResumido o;
    o.Data = QDate(2026, 1, 31);
    const std::vector<pd::TPaginaDoResumido> paginas = pd::PaginasDoResumido(pd::LerResumido(ModuloDados->Empresa, TVarianteDoResumido::PorLocal, o, {}));
    ASSERT_EQ(paginas.size(), 3u);
    const auto coluna = [](const pd::TPaginaDoResumido &p, int c) {
        QStringList r;
        for (const QVariantList &l : p.Linhas)
            r << l.value(c).toString();
        return r;
    };
    EXPECT_EQ(testsupport::textos(preparado, QStringLiteral("detCadastro")), coluna(paginas[0], 1));
    EXPECT_EQ(testsupport::textos(preparado, QStringLiteral("grpLugarCadastro")),
              (QStringList{QString::fromUtf8("Local : 1 - Depósito"), QStringLiteral("Local : 2 - Terceiro"), QStringLiteral("Local : 3 - Loja")}));
    EXPECT_EQ(testsupport::textos(preparado, QStringLiteral("totValorGrupo")), (QStringList{QStringLiteral("115,00"), QStringLiteral("500,00"), QStringLiteral("24,00")}));
    EXPECT_EQ(testsupport::textos(preparado, QStringLiteral("detValorGeral")), coluna(paginas[2], 3));
    const QStringList linhas = testsupport::textos(preparado, QStringLiteral("detValorGrupo"));
    ASSERT_TRUE(tela->Preparar());
    EXPECT_EQ(testsupport::textos(tela->Preparado(), QStringLiteral("detValorGrupo")), linhas);
    report::TextExportOptions opcoes;
    opcoes.encoding = report::TextExportOptions::Encoding::Utf8;
    opcoes.lineEnd = "\n";
    opcoes.pageBreaks = false;
    const QByteArray bytes = report::TextExporter(opcoes).toBytes(tela->Preparado());
    QFile golden(QStringLiteral("%1/tests/PD/golden/ValorResumidoPorLocal.txt").arg(qEnvironmentVariable("TESSELA_SOURCE_DIR")));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly)) << golden.fileName().toStdString();
    EXPECT_EQ(bytes.toStdString(), golden.readAll().toStdString());
    janela.cbxEstoqueAtual->setChecked(true);
    EXPECT_FALSE(janela.edtData->isEnabled());
    EXPECT_TRUE(janela.DescricaoDasOpcoes().startsWith(QStringLiteral("Data: Atual\r\n")));
}

}
