// A payable typed with forecasts in use: on its cost-centre line the operator drops down the
// "Previsão" cell with F4, picks the forecast among "Previsões", and the line is saved with it.
#include "operador/Operador.h"
#include "platform/db/Connection.h"

#include <QAbstractItemView>
#include <QTabBar>
#include <QTest>

using namespace operador;

namespace previsaonoeditor_teste {

// Clicks the first visible tab whose text, without its shortcut mark, equals aba. If there is
// none, the failure is recorded but the caller goes on.
void AbaDoEditor(QWidget *janela, const QString &aba)
{
    // The window may hold several tab bars; the visibility test in the loop condition passes over
    // the hidden ones.
    for (QTabBar *barra : janela->findChildren<QTabBar *>())
        for (int i = 0; barra->isVisible() && i < barra->count(); ++i)
            if (SemAtalho(barra->tabText(i)) == aba) {
                Ativar(barra);
                QTest::mouseClick(barra, Qt::LeftButton, Qt::NoModifier, barra->tabRect(i).center());
                return;
            }
    ADD_FAILURE() << "aba \"" << aba.toStdString() << "\" não está em " << janela->windowTitle().toStdString();
}

// Insert, a click on the new line's cell under `coluna`, then each value followed by Tab.
void LinhaNova(QAbstractItemView *grade, const QString &coluna, const QStringList &valores)
{
    // The fatal assertions here end only this helper, not the test that calls it.
    ASSERT_NE(grade, nullptr);
    ClicarEm(grade);
    Tecla(Qt::Key_Insert);
    ASSERT_TRUE(grade->currentIndex().isValid());
    // The row comes from the current index that Insert leaves behind, so it does not matter where
    // the grid puts the new line.
    ClicarNaCelula(grade, grade->currentIndex().row(), coluna);
    // Values go in cell order starting at coluna: {"ADM", "1.000,00"} fills "Centro de custo" and
    // then the cell Tab moves to. The Tab after the last value leaves its cell too.
    for (const QString &v : valores) {
        Digitar(v);
        Tecla(Qt::Key_Tab);
    }
}

class PrevisaoNoEditor : public SuiteDoOperador {
protected:
    // The rows and parameters are written between Iniciar and EntrarNaSuite, so they are in place
    // when the login happens.
    void SetUp() override
    {
        SuiteDoOperador::SetUp();
        Iniciar();
        // the company uses forecasts on payables, read as the login reads its parameters
        for (const char *tabela : {"PEMPRESA", "PARFN", "PARHIS"})
            try {
                // A table that refuses the update, for instance for lack of the column, throws;
                // the exception is dropped and the next table is tried.
                Executar(QString::fromUtf8("update %1 set \"UsarPrevisão\" = 'P'").arg(QLatin1String(tabela)));
            } catch (const std::exception &) {
            }
        // The number 20 is what the test later types as "Fornecedor". The two dots name a table in
        // the TabelasQVR database under its default schema.
        Executar(QString::fromUtf8("INSERT INTO TabelasQVR..CADASTRO (NUMCAD, NOMECAD, Inativo) VALUES (20, 'Imobiliária Centro', 'N')"));
        Executar(QStringLiteral("insert into LOCAL (LOCAL, DESCLOC) values ('10', 'Escritório')"));
        Executar(QStringLiteral("insert into EVENTO (CONTAEV, DESCEVENTO) values ('1', 'Despesas')"));
        Executar(QString::fromUtf8("insert into LCBA9 (CONTACC, A09_DESCST, Inativo) values ('ADM', 'Administração', 'N')"));
        // A forecast is a DOCPAG row like a payable, told apart by its Tipo. Its NUMINT is not
        // given here, so the test has to look it up.
        Executar(QString::fromUtf8("insert into DOCPAG (Tipo, DATAEMI, DATAVENC, VALOR, VALORLCTO, HISTORICO) values "
                                   "('Previsão', '2027-01-01', '2027-02-10', 1000, 1000, 'Aluguel previsto')"));
        EntrarNaSuite();
        respostas.Concluir();
    }
    // Opens a connection of its own for each statement and lets errors out as exceptions, which
    // the parameter loop in SetUp relies on.
    void Executar(const QString &sql)
    {
        db::Connection c(QStringLiteral("preparo"));
        c.setConnectionString(Conexao(kAdmin, kSenha));
        c.open();
        c.execute(sql);
    }
};

TEST_F(PrevisaoNoEditor, F4NaPrevisaoDoCentroDeCusto)
{
    // With no forecast found the conversion gives 0, which the next check rejects.
    const int previsao = Valor(QString::fromUtf8("select NUMINT from DOCPAG where Tipo = 'Previsão'")).toInt();
    ASSERT_GT(previsao, 0);
    QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Cadastro"), {QStringLiteral("Contas a pagar"), QStringLiteral("Edição...")},
                                  QStringLiteral("Contas a Pagar: Manutenção"));
    ASSERT_NE(janela, nullptr);
    AbaDoEditor(janela, QStringLiteral("Principal"));
    // Each field is left with Tab and pending work is let finish before the next one is filled.
    for (const auto &[rotulo, texto] : {std::pair{QString::fromUtf8("Emissão"), QStringLiteral("05/01/2027")},
                                        std::pair{QStringLiteral("Fornecedor"), QStringLiteral("20")},
                                        std::pair{QStringLiteral("Local"), QStringLiteral("10")},
                                        std::pair{QStringLiteral("Valor a pagar"), QStringLiteral("1.000,00")},
                                        std::pair{QStringLiteral("Valor"), QStringLiteral("1.000,00")},
                                        std::pair{QStringLiteral("Vencimento"), QStringLiteral("05/02/2027")}}) {
        Preencher(janela, rotulo, texto);
        Tecla(Qt::Key_Tab);
        respostas.Concluir(300);
    }
    AbaDoEditor(janela, QString::fromUtf8("Classificação"));
    LinhaNova(janela->findChild<QAbstractItemView *>(QStringLiteral("grdDocpagev")), QStringLiteral("Categoria"),
              {QStringLiteral("1"), QStringLiteral("1.000,00")});
    auto *centros = janela->findChild<QAbstractItemView *>(QStringLiteral("grdDocpagcc"));
    LinhaNova(centros, QStringLiteral("Centro de custo"), {QStringLiteral("ADM"), QStringLiteral("1.000,00")});
    respostas.Concluir(300);

    // Filled by the handler and checked after it: if the "Previsões" window never opens, the list
    // stays empty and the comparison fails.
    QStringList listadas;
    respostas.Quando(
        [&listadas](QWidget *escolha) {
            EXPECT_EQ(escolha->windowTitle(), QString::fromUtf8("Previsões"));
            QAbstractItemView *grade = Grade(escolha);
            ASSERT_NE(grade, nullptr);
            for (int i = 0; i < grade->model()->rowCount(); ++i)
                listadas << TextoDaCelula(grade, i, QString::fromUtf8("Histórico"));
            // The descriptions are collected first, because OK ends the choice.
            ClicarNaCelula(grade, 0, QString::fromUtf8("Histórico"));
            Clicar(escolha, QStringLiteral("OK"));
        },
        QString::fromUtf8("Previsões"));
    // F4 acts on the current cell, so the "Previsão" cell is clicked first, with the handler
    // already registered.
    ClicarNaCelula(centros, 0, QString::fromUtf8("Previsão"));
    Tecla(Qt::Key_F4);
    respostas.Concluir(1000);
    EXPECT_EQ(listadas, QStringList{QStringLiteral("Aluguel previsto")});
    // Looks for the description inside the cell's text, leaving room for anything else shown with
    // it.
    EXPECT_TRUE(TextoDaCelula(centros, 0, QString::fromUtf8("Previsão")).contains(QStringLiteral("Aluguel previsto")))
        << TextoDaCelula(centros, 0, QString::fromUtf8("Previsão")).toStdString();

    Clicar(janela, QStringLiteral("Aplicar"));
    respostas.Concluir(1000);
    // In SQL a null Tipo compared with <> is not true, so without coalesce a payable saved with no
    // Tipo would go uncounted. The seeded forecast is excluded, leaving 1.
    ASSERT_EQ(Valor(QString::fromUtf8("select count(*) from DOCPAG where coalesce(Tipo, '') <> 'Previsão'")).toInt(), 1)
        << respostas.TextosMostrados().join(u'\n').toStdString();
    // The cost-centre line keeps the forecast's NUMINT, not the description shown in the cell.
    EXPECT_EQ(Valor(QStringLiteral("select NUMPREV from DOCPAGCC where CONTACC = 'ADM'")).toInt(), previsao);
    Clicar(janela, QStringLiteral("Fechar"));
    respostas.Concluir(500);
}

}
