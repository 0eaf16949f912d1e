// Opening a class as a copy of another and reversing it, from the menu's windows.
#include "Treinamento.h"

#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/forms/controles/Edicao.h"
#include "masterdata/treinamento/TurmaAbertura.h"
#include "masterdata/treinamento/TurmaEstornoAbertura.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTest>

namespace {

// Drives the window that copies a class and the window that deletes one, then reads the database
// to see what was really written. The tests start from turmaComAlunos(), which gives class T01
// with three student rows and two scholarship rows. They open a window through peloMenu(), fill it
// in, click btnAbrir, and check both the messages kept in presenter and the row counts. Success
// must touch the class, its students and its scholarships together, and a refusal at any of the
// tested steps must leave the counts as they were.
class AberturaDeTurma : public Treinamento {
protected:
    // Collects the Id_Tabela values of one class as a set, so that two classes can be tested for
    // overlap. A class without scholarships gives an empty set.
    QSet<int> idsDasBolsas(const QString &turma)
    {
        db::Dataset q;
        q.setConnection(&ModuloDados->Empresa);
        q.setSql(QStringLiteral("select Id_Tabela from OutrasBolsas where Turma = '%1'").arg(turma));
        q.open();
        QSet<int> ids;
        for (q.first(); !q.eof(); q.next())
            ids.insert(q.field(0).asInteger());
        return ids;
    }
    // The rows of a class in the three tables.
    QList<int> linhasDa(const QString &turma)
    {
        // The order is fixed as class, students, scholarships, and the tests compare against
        // literal lists in that order. T01 gives {1, 3, 2}, and a class that was never stored
        // gives {0, 0, 0}.
        return {contar(QStringLiteral("Turma where Código = '%1'").arg(turma)),
                contar(QStringLiteral("AlunosDaTurma where Turma = '%1'").arg(turma)),
                contar(QStringLiteral("OutrasBolsas where Turma = '%1'").arg(turma))};
    }
    // Fills in the three boxes and clicks the button. The recorded messages are cleared just
    // before the click, so what presenter holds afterwards belongs to this attempt alone and not
    // to an earlier one in the same test.
    void abrirTurma(TTurmaAbertura *janela, const QString &atual, const QString &nova, const QString &descricao)
    {
        janela->edtTurma->setText(atual);
        janela->edtNovaTurma->setText(nova);
        janela->edtDescricao->setText(descricao);
        presenter.shown.clear();
        janela->btnAbrir->click();
    }
};

TEST_F(AberturaDeTurma, CopiaATurmaComAlunosEBolsasEMantemAAtual)
{
    turmaComAlunos();
    auto *janela = peloMenu<TTurmaAbertura>("imtTurmaAbertura");
    ASSERT_NE(janela, nullptr);
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("Abertura de turma"));
    EXPECT_EQ(janela->btnAbrir->text(), QStringLiteral("Abrir"));
    ASSERT_EQ(janela->cbxTurma->count(), 1) << "the active classes";
    EXPECT_EQ(janela->cbxTurma->itemText(0), QStringLiteral("Finanças - Finanças I"));
    // Read before the copy is made, as the reference for the overlap check at the end.
    const QSet<int> antigas = idsDasBolsas(QStringLiteral("T01"));
    // Enter moves on from a field.
    janela->edtNovaTurma->setFocus();
    QTest::keyClick(janela->edtNovaTurma, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), janela->edtDescricao);

    abrirTurma(janela, QStringLiteral("T01"), QStringLiteral("T02"), QStringLiteral("Finanças II"));
    // The whole list is compared, so an extra message beside the success text would fail here too.
    EXPECT_EQ(presenter.texts(), QStringList{QStringLiteral("Turma T02 criada e copiada com sucesso")});

    EXPECT_EQ(linhasDa(QStringLiteral("T02")), (QList<int>{1, 3, 2}));
    EXPECT_EQ(linhasDa(QStringLiteral("T01")), (QList<int>{1, 3, 2})) << "the current class keeps all its rows";
    // Joins five copied columns into one string, so a single comparison covers them. The
    // description is the one typed in the window, while the area, formula, hourly value and remark
    // must come from T01.
    EXPECT_EQ(valorNaEmpresa(QStringLiteral("select Descrição + '|' + Área + '|' + FormulaDeCalculo + '|' + "
                                            "convert(varchar(20), ValorHoraAula) + '|' + Observação from Turma where Código = 'T02'"))
                  .toString(),
              QStringLiteral("Finanças II|E2|3|55.50|primeira"));
    // Student 101 must keep the paid flag and the organization in the copy: 'S' followed by 900
    // reads as S900.
    EXPECT_EQ(valorNaEmpresa(QStringLiteral("select [Taxa Paga] + convert(varchar(9), Organização) from AlunosDaTurma "
                                            "where Turma = 'T02' and Aluno = 101"))
                  .toString(),
              QStringLiteral("S900"));
    EXPECT_EQ(contar(QStringLiteral("OutrasBolsas where Turma = 'T02' and Aluno = 102 and TipoDeBolsa in ('B1', 'B2')")), 2);
    const QSet<int> novas = idsDasBolsas(QStringLiteral("T02"));
    // Checked before the overlap, because an empty set would also share no id with the old one and
    // let the next check pass for nothing.
    EXPECT_EQ(novas.size(), 2);
    EXPECT_FALSE(novas.intersects(antigas)) << "each copy has its own Id_Tabela";
    EXPECT_EQ(janela->cbxTurma->count(), 2) << "the new class is offered at once";
}

TEST_F(AberturaDeTurma, TurmaAtualInexistenteOuRecusaDoBancoNaoGravamNada)
{
    turmaComAlunos();
    auto *janela = peloMenu<TTurmaAbertura>("imtTurmaAbertura");
    ASSERT_NE(janela, nullptr);
    auto totais = [this] {
        return QList<int>{contar(QStringLiteral("Turma")), contar(QStringLiteral("AlunosDaTurma")),
                          contar(QStringLiteral("OutrasBolsas"))};
    };
    // Counts whole tables instead of one class, so a row left behind under any code would show.
    // The list is taken once and compared after each of the three refusals.
    const QList<int> antes = totais();
    {
        // T99 is not stored, so there is nothing to copy from even though the new code T02 is
        // free.
        abrirTurma(janela, QStringLiteral("T99"), QStringLiteral("T02"), QStringLiteral("Nova"));
        EXPECT_EQ(erros(), QStringList{QStringLiteral("Turma atual não encontrada")}) << mostrado().toStdString();
        EXPECT_EQ(totais(), antes);
    }
    {
        // A code already in use: the class itself is refused.
        abrirTurma(janela, QStringLiteral("T01"), QStringLiteral("T01"), QStringLiteral("Outra"));
        ASSERT_EQ(erros().size(), 1) << mostrado().toStdString();
        // One error and one message in total: the error is the only thing shown.
        EXPECT_EQ(presenter.shown.size(), 1u) << "no success is told";
        EXPECT_EQ(totais(), antes);
        // Equal counts would not reveal an overwritten row, so the description is read too: it
        // must still be the stored one and not "Outra".
        EXPECT_EQ(valorNaEmpresa(QStringLiteral("select Descrição from Turma where Código = 'T01'")).toString(),
                  QStringLiteral("Finanças I"));
    }
    {
        // Refused at the last step, after the class and its students were written: all of it
        // goes back.
        ModuloDados->Empresa.executeNative(QStringLiteral(
            "CREATE TRIGGER RecusarBolsaT03 BEFORE INSERT ON OutrasBolsas WHEN NEW.Turma = 'T03' "
            "BEGIN SELECT RAISE(ABORT, 'bolsa recusada'); END"));
        // T01 has two scholarships, so copying it reaches the trigger. The trigger fires on that
        // table alone, and only for T03, which lets the class and student rows be written first.
        abrirTurma(janela, QStringLiteral("T01"), QStringLiteral("T03"), QStringLiteral("Terceira"));
        ASSERT_EQ(erros().size(), 1) << mostrado().toStdString();
        EXPECT_TRUE(erros().first().contains(QStringLiteral("bolsa recusada"))) << mostrado().toStdString();
        EXPECT_EQ(linhasDa(QStringLiteral("T03")), (QList<int>{0, 0, 0}));
        EXPECT_EQ(totais(), antes);
    }
}

TEST_F(AberturaDeTurma, EstornoPerguntaAntesEDesfazTudoDeUmaVez)
{
    turmaComAlunos();
    {
        auto *abertura = peloMenu<TTurmaAbertura>("imtTurmaAbertura");
        ASSERT_NE(abertura, nullptr);
        abrirTurma(abertura, QStringLiteral("T01"), QStringLiteral("T02"), QStringLiteral("Finanças II"));
        // The rest of the test reverses T02, so it stops here if the copy did not produce the full
        // set of rows.
        ASSERT_EQ(linhasDa(QStringLiteral("T02")), (QList<int>{1, 3, 2})) << mostrado().toStdString();
    }
    auto *janela = peloMenu<TTurmaEstornoAbertura>("imtTurmaEstornoAbertura");
    ASSERT_NE(janela, nullptr);
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("Estorno de abertura de turma"));
    EXPECT_EQ(janela->btnAbrir->text(), QStringLiteral("Estornar"));

    // Answered No (the default button): nothing changes.
    janela->edtTurma->setText(QStringLiteral("T02"));
    // No answer is queued before this click, so the question is answered with its default button,
    // No.
    presenter.shown.clear();
    janela->btnAbrir->click();
    // A single entry means that the question was shown and no result message followed it.
    ASSERT_EQ(presenter.shown.size(), 1u);
    EXPECT_TRUE(presenter.shown[0].message.text.contains(QStringLiteral("T02"))) << mostrado().toStdString();
    EXPECT_EQ(presenter.shown[0].message.defaultButton, ui::ModalResult::No);
    EXPECT_EQ(presenter.shown[0].answer, ui::ModalResult::No);
    EXPECT_EQ(linhasDa(QStringLiteral("T02")), (QList<int>{1, 3, 2}));

    // Refused by the database at the class itself: the scholarships and students come back.
    ModuloDados->Empresa.executeNative(QStringLiteral(
        "CREATE TRIGGER ManterT02 BEFORE DELETE ON Turma WHEN OLD.Código = 'T02' BEGIN SELECT RAISE(ABORT, 'turma presa'); END"));
    presenter.shown.clear();
    // Queues the Yes for the one confirmation that the next click brings up.
    presenter.answers << ui::ModalResult::Yes;
    janela->btnAbrir->click();
    ASSERT_EQ(erros().size(), 1) << mostrado().toStdString();
    EXPECT_TRUE(erros().first().contains(QStringLiteral("turma presa"))) << mostrado().toStdString();
    // The trigger blocks the delete of the class row, so the student and scholarship rows must be
    // back at 3 and 2 once the error is reported.
    EXPECT_EQ(linhasDa(QStringLiteral("T02")), (QList<int>{1, 3, 2}));
    // Without this drop the trigger would refuse the next deletion of T02 as well.
    ModuloDados->Empresa.executeNative(QStringLiteral("DROP TRIGGER ManterT02"));

    // Yes: the scholarships, the students and the class go; the class it came from stays.
    janela->edtTurma->setText(QStringLiteral("T02"));
    presenter.shown.clear();
    presenter.answers << ui::ModalResult::Yes;
    janela->btnAbrir->click();
    EXPECT_TRUE(erros().isEmpty()) << mostrado().toStdString();
    // Two entries are expected, the question at index 0 and the result at index 1. The assertion
    // must come before index 1 is read.
    ASSERT_EQ(presenter.shown.size(), 2u) << mostrado().toStdString();
    EXPECT_EQ(presenter.shown[1].message.text, QStringLiteral("Turma T02 removida com sucesso"));
    EXPECT_EQ(linhasDa(QStringLiteral("T02")), (QList<int>{0, 0, 0}));
    EXPECT_EQ(linhasDa(QStringLiteral("T01")), (QList<int>{1, 3, 2}));

    // A class that does not exist: told, and nothing is asked.
    janela->edtTurma->setText(QStringLiteral("T77"));
    presenter.shown.clear();
    janela->btnAbrir->click();
    EXPECT_EQ(erros(), QStringList{QStringLiteral("Turma não encontrada")}) << "and nothing is asked: " << mostrado().toStdString();
    EXPECT_EQ(linhasDa(QStringLiteral("T01")), (QList<int>{1, 3, 2}));
}

}
