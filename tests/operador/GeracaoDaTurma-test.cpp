// "Cobrança Bancária" > "Movimento" > "Geração..." on a class-enrolment installation: the class
// picked in "Turma", the template typed in the document editor, "Gerar"; each student's month is charged to the
// sponsoring organisation (its share) and to the student (the rest, less the grant billed to no
// one), the progress window listing them.
#include "operador/Operador.h"

#include "Repositorio/core/Personalizacao.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QTreeWidget>

using namespace operador;

namespace {

class GeracaoDaTurma : public SuiteDoOperador {
protected:
    void SetUp() override
    {
        SuiteDoOperador::SetUp();
        DefinirPersonalizacaoCliente(10, true);
        Iniciar();
        Executar(QString::fromUtf8(
            "insert into TabelasQVR..CADASTRO (NUMCAD, NOMECAD, Inativo, CONTAEV) values (31, 'Ana Souza', 'N', '1')\n"
            "insert into TabelasQVR..CADASTRO (NUMCAD, NOMECAD, Inativo, CONTAEV) values (32, 'Metalúrgica Sul', 'N', '1')\n"
            "insert into TabelasQVR..DOCUMENT (CODDOC, DESCDOC, TIPO) values ('MEN', 'Mensalidade', 'Cobrança')\n"
            "insert into [Especialização] ([Código], [Descrição]) values ('INF', 'Informática')\n"
            "insert into Turma ([Código], [Descrição], [Área], Status, FormulaDeCalculo) values ('T1', 'Redes', 'INF', 'A', '2')\n"
            "insert into AlunosDaTurma (Turma, Aluno, [Porcentual Aluno], [Valor Empresa], [Organização], TipoDeBolsa) "
            "values ('T1', 31, 0, 30, 32, 'BE')\n"
            "insert into OutrasBolsas (Aluno, Turma, TipoDeBolsa, [Valor Empresa]) values (31, 'T1', 'FA', 25)"));
        EntrarNaSuite();
        respostas.Concluir();
    }
    void TearDown() override
    {
        SuiteDoOperador::TearDown();
        DefinirPersonalizacaoCliente(10, false);
    }
    static void Escrever(QWidget *janela, const char *nome, const QString &texto)
    {
        auto *campo = janela->findChild<QWidget *>(QLatin1String(nome));
        ASSERT_NE(campo, nullptr) << nome;
        ClicarEm(campo);
        DigitarSobre(texto);
        Tecla(Qt::Key_Tab);
    }
    static void Data(QWidget *janela, const char *nome, const QString &texto)
    {
        auto *campo = janela->findChild<QDateEdit *>(QLatin1String(nome));
        ASSERT_NE(campo, nullptr) << nome;
        // the digits alone: each full section moves on to the next
        ClicarEm(campo);
        Tecla(Qt::Key_Home);
        Tecla(Qt::Key_Right, Qt::ShiftModifier);
        Tecla(Qt::Key_Right, Qt::ShiftModifier);
        Digitar(QString(texto).remove(u'/'));
        Tecla(Qt::Key_Tab);
        EXPECT_EQ(campo->date().toString(QStringLiteral("dd/MM/yyyy")), texto) << nome << " " << campo->text().toStdString();
    }
};

TEST_F(GeracaoDaTurma, OsAlunosDaTurmaCobradosComAsCotasDasEmpresas)
{
    EscolherSistema(QString::fromUtf8("Cobrança Bancária"));
    QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Movimento"), {QString::fromUtf8("Geração...")},
                                  QString::fromUtf8("Geração de cobrança"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    auto *turma = janela->findChild<QComboBox *>(QStringLiteral("edtClasse"));
    ASSERT_NE(turma, nullptr);
    // "Gerar" with no class is refused, the window stays
    respostas.Mensagem(QString::fromUtf8("Você deve definir a turma"));
    Clicar(janela, QStringLiteral("Gerar"));
    respostas.Concluir(500);
    ClicarEm(turma);
    Tecla(Qt::Key_Home);
    Tecla(Qt::Key_Down);
    ASSERT_EQ(turma->currentText(), QString::fromUtf8("Informática - Redes - T1"));
    // the template is typed in the document editor's own boxes; each charge's category is its
    // person's, as the register gives it
    Escrever(janela, "edtCoddoc", QStringLiteral("MEN"));
    // each charge is saved by the editor, which asks for the place
    Escrever(janela, "edtLocal", QStringLiteral("001"));
    Escrever(janela, "edtHistorico", QStringLiteral("Mensalidade"));
    Escrever(janela, "edtDataemi", QStringLiteral("05/03/2026"));
    Escrever(janela, "edtValorCobranca", QStringLiteral("100"));
    Escrever(janela, "edtVencCobranca", QStringLiteral("10/03/2026"));
    Data(janela, "edtMesfin", QStringLiteral("01/04/2026"));
    Escrever(janela, "edtCentroDeCusto", QStringLiteral("ADM"));
    // the progress window stays with its list until it is closed
    respostas.Deixar(QString::fromUtf8("Geração de cobrança"));
    respostas.Deixar(QString::fromUtf8("Geração concluída"));
    Clicar(janela, QStringLiteral("Gerar"));
    respostas.Concluir(1000);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DOCREC where Aluno = 31")).toInt(), 4) << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select sum(VALORLCTO) from DOCREC where Aluno = 31 and CLIENTE = 32")).toDouble(), 60);
    EXPECT_EQ(Valor(QStringLiteral("select sum(VALORLCTO) from DOCREC where Aluno = 31 and CLIENTE = 31")).toDouble(), 90);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DOCREC where Aluno = 31 and month(DATAVENC) = 4 and day(DATAVENC) = 10")).toInt(), 2);
    QTreeWidget *lista = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == QString::fromUtf8("Geração concluída"))
            lista = w->findChild<QTreeWidget *>();
    ASSERT_NE(lista, nullptr);
    QStringList itens;
    for (int i = 0; i < lista->topLevelItemCount(); ++i)
        itens << lista->topLevelItem(i)->text(0) + u'|' + lista->topLevelItem(i)->text(1);
    EXPECT_EQ(lista->topLevelItemCount(), 5) << itens.join(u'\n').toStdString();
    EXPECT_EQ(lista->topLevelItem(0)->text(2), QStringLiteral("Ana Souza"));
    lista->window()->close();
}

} // namespace
