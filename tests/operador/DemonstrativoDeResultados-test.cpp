// The result statements from the accounting system's "Relatório": the title typed in "Demonstrativo de
// resultados", its lines typed in the grid "Editar" opens, the month typed and its statement
// previewed, a copy under a new title and the copy deleted after its question; then the other
// four statement windows, each through its menu item, its options typed and its preview read.
#include "operador/Operador.h"
#include "../Repositorio/reports/ItensPreparados.h"

#include "Repositorio/reports/VisualizacaoDeRelatorio.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>

using namespace operador;

namespace {

// The statement's period set as its picker shows it: the month and the year, or the year.
void DigitarPeriodo(QWidget *janela, const QString &nome, const QDate &data)
{
    auto *campo = janela->findChild<QDateEdit *>(nome);
    ASSERT_NE(campo, nullptr) << nome.toStdString();
    // the arrows step the section the cursor is on: the month first, then the year at the end
    const auto passos = [](int de, int para) {
        for (; de < para; ++de)
            Tecla(Qt::Key_Up);
        for (; de > para; --de)
            Tecla(Qt::Key_Down);
    };
    ClicarEm(campo);
    if (campo->displayFormat() != u"yyyy") {
        Tecla(Qt::Key_Home);
        passos(campo->date().month(), data.month());
    }
    Tecla(Qt::Key_End);
    passos(campo->date().year(), data.year());
    Tecla(Qt::Key_Tab);
    ASSERT_EQ(campo->date().year(), data.year()) << campo->text().toStdString();
    if (campo->displayFormat() != u"yyyy")
        ASSERT_EQ(campo->date().month(), data.month()) << campo->text().toStdString();
}

class DemonstrativoDeResultados : public SuiteConectada {};

TEST_F(DemonstrativoDeResultados, LinhasDigitadasDuplicadasEExcluidas)
{
    Executar(QStringLiteral("insert into LCBA1Hdr (NUMPLC, Data, MASCPCONTA) values (1, '2015-01-01 00:00:00', 'X.X.XX')"));
    Executar(QString::fromUtf8("insert into LCBA1 (NUMPLC, A01_CODCTA, A01_DESCTA, A01_NATCTA, A01_TIPCTA, NaturezaSPED) values "
                               "(1, '1.1.01', 'Caixa', 'D', 'A', '01'), (1, '3.1.01', 'Vendas', 'C', 'A', '04'), "
                               "(1, '3.1.09', 'Devoluções', 'D', 'A', '04')"));
    Executar(QStringLiteral("insert into LCBA2Hdr (NUMLCT, Data, Tipo, Fechamento) values "
                            "(1, '2015-05-10 00:00:00', 'Comum', 'N'), (2, '2015-05-11 00:00:00', 'Comum', 'N')"));
    Executar(QStringLiteral("insert into LCBA2 (A02_NUMLCT, A02_CODCTA, A02_D_C, A02_VALOR, NUMPLC) values "
                            "(1, '1.1.01', 'D', 1000, 1), (1, '3.1.01', 'C', 1000, 1), (2, '3.1.09', 'D', 100, 1), (2, '1.1.01', 'C', 100, 1)"));
    EscolherSistema(QStringLiteral("Contabilidade"));
    QWidget *janela = AbrirNaArea(*principal, QString::fromUtf8("Relatório"), {QStringLiteral("Demonstrativo de resultados...")},
                                  QStringLiteral("Demonstrativo de resultados"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    Preencher(janela, QString::fromUtf8("Título da configuração"), QStringLiteral("DRE"));
    QString titulo;
    respostas.Quando(
        [&](QWidget *editor) {
            titulo = editor->windowTitle();
            QAbstractItemView *grade = editor->findChild<QAbstractItemView *>(QStringLiteral("grdVariaveis"));
            ASSERT_NE(grade, nullptr);
            NovaLinha(grade, QStringLiteral("Nome"), {QStringLiteral("REC"), QStringLiteral("Receitas"), QStringLiteral("S"), QStringLiteral("R"),
                                                      QStringLiteral("3.1%;-3.1.09%"), QStringLiteral("1")});
            NovaLinha(grade, QStringLiteral("Nome"), {QStringLiteral("RES"), QStringLiteral("Resultado"), QStringLiteral("F"), QStringLiteral("S"),
                                                      QStringLiteral("REC"), QStringLiteral("1")});
            Clicar(editor, QStringLiteral("Fechar"));
        },
        QStringLiteral("o editor das linhas"));
    Clicar(janela, QStringLiteral("Editar"));
    respostas.Concluir(500);
    EXPECT_EQ(titulo, QString::fromUtf8("Configuração do demonstrativo 'DRE'"));
    const auto linha = [this](const char *nome) {
        const QString onde = QStringLiteral(" from DEMONSTRATIVO where Titulo = 'DRE' and Nome = '%1'").arg(QLatin1String(nome));
        return QStringList{Valor(QStringLiteral("select Tipo") + onde).toString(), Valor(QStringLiteral("select IND_VL") + onde).toString(),
                           Valor(QString::fromUtf8("select [Expressão]") + onde).toString(), Valor(QStringLiteral("select NIVEL") + onde).toString()};
    };
    EXPECT_EQ(linha("REC"), (QStringList{"S", "R", "3.1%;-3.1.09%", "1"})) << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_EQ(linha("RES"), (QStringList{"F", "S", "REC", "1"}));

    // the month's statement: the revenue without the returns, the result by its formula
    DigitarPeriodo(janela, QStringLiteral("edtData"), QDate(2015, 5, 12));
    Clicar(janela, QStringLiteral("Visualizar"));
    TVisualizacaoDeRelatorio *previa = PreviaMostrada();
    ASSERT_NE(previa, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_EQ(testsupport::textos(previa->Preparado(), QStringLiteral("frpCamposDescricao")), (QStringList{"Receitas", "Resultado"}));
    EXPECT_EQ(testsupport::textos(previa->Preparado(), QStringLiteral("frpCamposSaldo")), (QStringList{"1.000,00 CR", "1.000,00 CR"}));
    previa->close();
    respostas.Concluir();

    // the month's chooser has no delete nor duplicate: they are on the cost centres' columns window
    auto *doMes = janela->findChild<QComboBox *>(QStringLiteral("edtTituloConfiguracao"));
    ASSERT_NE(doMes, nullptr);
    EXPECT_NE(doMes->lineEdit()->contextMenuPolicy(), Qt::CustomContextMenu);
    QWidget *colunas = AbrirNaArea(*principal, QString::fromUtf8("Relatório"),
                                   {QStringLiteral("Distribuido por centro de custo"), QStringLiteral("Demonstrativo"), QStringLiteral("Em colunas...")},
                                   QStringLiteral("Demonstrativo por centro de custo"));
    ASSERT_NE(colunas, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    Preencher(colunas, QString::fromUtf8("Título da configuração"), QStringLiteral("DRE"));
    auto *escolha = colunas->findChild<QComboBox *>(QStringLiteral("edtTituloConfiguracao"));
    ASSERT_NE(escolha, nullptr);
    respostas.Quando(
        [](QWidget *dialogo) {
            Preencher(dialogo, QStringLiteral("Nome"), QStringLiteral("DRE 2027"));
            Clicar(dialogo, QStringLiteral("OK"));
        },
        QStringLiteral("o nome do novo demonstrativo"));
    MenuDeContexto(escolha->lineEdit(), QStringLiteral("Duplicar demonstrativo..."));
    respostas.Concluir(500);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DEMONSTRATIVO where Titulo = 'DRE 2027' and IND_VL is not null")).toInt(), 2)
        << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_EQ(escolha->currentText(), QStringLiteral("DRE 2027"));

    respostas.Mensagem(QString::fromUtf8("Excluir o demonstrativo 'DRE 2027'"), QStringLiteral("Sim"));
    MenuDeContexto(escolha->lineEdit(), QStringLiteral("Excluir este demonstrativo"));
    respostas.Concluir(500);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DEMONSTRATIVO where Titulo = 'DRE 2027'")).toInt(), 0);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DEMONSTRATIVO where Titulo = 'DRE'")).toInt(), 2);
}

}

namespace {

// A plan of 2015, sales in March (cost centre 01) and May (02), an expense in May (01), and a
// statement of revenue, expense and result already defined.
class DemonstrativosDosCentros : public SuiteConectada {
protected:
    void SetUp() override
    {
        SuiteConectada::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        Executar(QStringLiteral("insert into LCBA1Hdr (NUMPLC, Data, MASCPCONTA) values (1, '2015-01-01 00:00:00', 'X.X.XX')"));
        Executar(QString::fromUtf8("insert into LCBA1 (NUMPLC, A01_CODCTA, A01_DESCTA, A01_NATCTA, A01_TIPCTA, NaturezaSPED) values "
                                   "(1, '1.1.01', 'Caixa', 'D', 'A', '01'), (1, '3.1.01', 'Vendas', 'C', 'A', '04'), "
                                   "(1, '3.2.01', 'Despesas', 'D', 'A', '04')"));
        Executar(QString::fromUtf8("insert into LCBA9 (CONTACC, A09_DESCST) values ('01', 'Administração'), ('02', 'Loja')"));
        Executar(QStringLiteral("insert into LCBA2Hdr (NUMLCT, Data, Tipo, Fechamento) values "
                                "(1, '2015-03-10 00:00:00', 'Comum', 'N'), (2, '2015-05-12 00:00:00', 'Comum', 'N')"));
        Executar(QStringLiteral("insert into LCBA2 (A02_NUMLCT, A02_CODCTA, A02_D_C, A02_VALOR, NUMPLC, CONTACC) values "
                                "(1, '1.1.01', 'D', 1000, 1, NULL), (1, '3.1.01', 'C', 1000, 1, '01'), "
                                "(2, '1.1.01', 'D', 100, 1, NULL), (2, '3.1.01', 'C', 300, 1, '02'), (2, '3.2.01', 'D', 200, 1, '01')"));
        Executar(QString::fromUtf8("insert into DEMONSTRATIVO (Titulo, Nome, [Descrição], Tipo, IND_VL, [Expressão], NIVEL) values "
                                   "('DRE', 'D1', 'Receitas', 'S', 'R', '3.1%', 1), ('DRE', 'D2', 'Despesas', 'S', 'D', '3.2%', 1), "
                                   "('DRE', 'D3', 'Resultado', 'F', 'S', 'D1 + D2', 1)"));
        EscolherSistema(QStringLiteral("Contabilidade"));
    }

    // The window of the cost-centre menu's item, the title and the date typed.
    QWidget *AbrirDosCentros(const QString &item, const QString &titulo, const QDate &data)
    {
        QWidget *janela = AbrirNaArea(*principal, QString::fromUtf8("Relatório"),
                                      {QStringLiteral("Distribuido por centro de custo"), QStringLiteral("Demonstrativo"), item}, titulo);
        if (janela) {
            Preencher(janela, QString::fromUtf8("Título da configuração"), QStringLiteral("DRE"));
            DigitarPeriodo(janela, QStringLiteral("edtData"), data);
        }
        return janela;
    }

    // The cost centre typed into the filter's own dialog.
    void FiltrarOCentro(QWidget *janela, const QString &centro)
    {
        respostas.Quando([centro](QWidget *dialogo) { FiltrarPor(dialogo, QStringLiteral("Centro de custo"), centro); });
        Clicar(janela, QStringLiteral("Alterar filtro..."));
        respostas.Concluir(500);
    }

    // The previewed statement's printed fields, one list per field named.
    std::vector<QStringList> Visualizar(QWidget *janela, const QStringList &campos)
    {
        Clicar(janela, QStringLiteral("Visualizar"));
        TVisualizacaoDeRelatorio *previa = PreviaMostrada();
        std::vector<QStringList> r;
        if (!previa) {
            ADD_FAILURE() << respostas.TextosMostrados().join(u'\n').toStdString();
            return r;
        }
        for (const QString &c : campos)
            r.push_back(testsupport::textos(previa->Preparado(), c));
        previa->close();
        respostas.Concluir();
        return r;
    }
};

// "Agrupado...": May's statement of the cost centre the filter names, the other's sale left out.
TEST_F(DemonstrativosDosCentros, AgrupadoPeloFiltro)
{
    QWidget *janela = AbrirDosCentros(QStringLiteral("Agrupado..."), QStringLiteral("Demonstrativo de resultados"), QDate(2015, 5, 12));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    FiltrarOCentro(janela, QStringLiteral("02"));
    const auto campos = Visualizar(janela, {QStringLiteral("frpCamposDescricao"), QStringLiteral("frpCamposSaldo")});
    ASSERT_EQ(campos.size(), 2u);
    EXPECT_EQ(campos[0], (QStringList{"Receitas", "Despesas", "Resultado"}));
    EXPECT_EQ(campos[1], (QStringList{"300,00 CR", "0,00 ", "300,00 CR"}));
}

// "Demonstrativo mensal...": the year's columns, March's and May's movement, the year's end, without sign.
TEST_F(DemonstrativosDosCentros, MensalDoAno)
{
    QWidget *janela = AbrirNaArea(*principal, QString::fromUtf8("Relatório"), {QStringLiteral("Demonstrativo mensal...")},
                                  QStringLiteral("Demonstrativo Mensal de resultados"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    Preencher(janela, QString::fromUtf8("Título da configuração"), QStringLiteral("DRE"));
    DigitarPeriodo(janela, QStringLiteral("edtData"), QDate(2015, 8, 1));
    const auto campos = Visualizar(janela, {QStringLiteral("frpCamposSaldoD"), QStringLiteral("frpCamposSaldoF"), QStringLiteral("frpCamposSaldoN")});
    ASSERT_EQ(campos.size(), 3u);
    EXPECT_EQ(campos[0], (QStringList{"1.000,00", "0,00", "1.000,00"}));
    EXPECT_EQ(campos[1], (QStringList{"300,00", "200,00", "100,00"}));
    EXPECT_EQ(campos[2], (QStringList{"1.300,00", "200,00", "1.100,00"}));
}

// "Em colunas...": May by cost centre with accumulated balances, so cost centre 01 carries its
// March sale (the database's balance of the pair at April's end) beside its May expense.
TEST_F(DemonstrativosDosCentros, EmColunasComSaldosAcumulados)
{
    QWidget *janela =
        AbrirDosCentros(QStringLiteral("Em colunas..."), QStringLiteral("Demonstrativo por centro de custo"), QDate(2015, 5, 12));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    auto *acumulados = janela->findChild<QCheckBox *>(QStringLiteral("cbxSaldosAcumulados"));
    ASSERT_NE(acumulados, nullptr);
    ClicarEm(acumulados);
    ASSERT_TRUE(acumulados->isChecked());
    const auto campos = Visualizar(janela, {QStringLiteral("titfrpCamposSaldo1"), QStringLiteral("titfrpCamposSaldo2"),
                                            QStringLiteral("frpCamposSaldo1"), QStringLiteral("frpCamposSaldo2")});
    ASSERT_EQ(campos.size(), 4u);
    EXPECT_EQ(campos[0].value(0), QString::fromUtf8("Administração"));
    EXPECT_EQ(campos[1].value(0), QStringLiteral("Loja"));
    EXPECT_EQ(campos[2], (QStringList{"-1.000,00", "200,00", "-800,00"}));
    EXPECT_EQ(campos[3], (QStringList{"-300,00", "0,00", "-300,00"}));
}

// "Mensal..." of chosen cost centres: refused without a filter, then cost centre 01's year.
TEST_F(DemonstrativosDosCentros, MensalDosCentrosEscolhidos)
{
    QWidget *janela = AbrirDosCentros(QStringLiteral("Mensal..."), QStringLiteral("Demonstrativo Mensal de resultados por Centro de Custo"),
                                      QDate(2015, 8, 1));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    // the window keeps the last filter given (another road may have left one): the operator
    // ignores it for the refusal
    auto *ignorar = janela->findChild<QCheckBox *>(QStringLiteral("cbxIgnorarFiltro"));
    ASSERT_NE(ignorar, nullptr);
    if (!ignorar->isChecked())
        ClicarEm(ignorar);
    ASSERT_TRUE(ignorar->isChecked());
    respostas.Mensagem(QStringLiteral("Deve ser informado o filtro por centro de custo."));
    Clicar(janela, QStringLiteral("Visualizar"));
    // the refusal comes once the window has read its options: a loaded machine takes its time
    respostas.Concluir(10000);
    EXPECT_TRUE(respostas.TextosMostrados().join(u'\n').contains(QStringLiteral("Deve ser informado o filtro por centro de custo.")));
    ClicarEm(ignorar);
    FiltrarOCentro(janela, QStringLiteral("01"));
    const auto campos = Visualizar(janela, {QStringLiteral("frpCamposSaldoD"), QStringLiteral("frpCamposSaldoF"), QStringLiteral("frpCamposSaldoN")});
    ASSERT_EQ(campos.size(), 3u);
    EXPECT_EQ(campos[0], (QStringList{"-1.000,00", "0,00", "-1.000,00"}));
    EXPECT_EQ(campos[1], (QStringList{"0,00", "200,00", "200,00"}));
    EXPECT_EQ(campos[2], (QStringList{"-1.000,00", "200,00", "-800,00"}));
}

}
