// The read-only query window: the first query at creation, the filter line edited in the
// filter dialog, the condition placed in the main query, errors shown and the window kept.
#include "FixtureFornecedores.h"

#include "Repositorio/forms/consulta/Consulta.h"
#include "Repositorio/forms/consulta/FiltroEdicao.h"
#include "platform/db/Param.h"
#include "platform/ui/Modal.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

// A minimal descendant: it supplies the SQL and the parameter, and counts the runs so the tests
// can tell when a query was or was not executed.
class TConsultaFornecedores : public TConsulta {
public:
    TConsultaFornecedores()
    {
        setWindowTitle(QStringLiteral("Fornecedores: Consulta"));
        qryBase.setSql(QStringLiteral("select Codigo, Nome, Cidade from Fornecedor where Codigo > :MINIMO order by Codigo"));
        // Comes after the SQL is set, since it runs the first query. Called from this
        // constructor's body, it reaches the overrides below, and the counters already hold their
        // zeros.
        Iniciar();
    }
    void ExecutarConsulta(bool primeiraVez) override
    {
        primeiras += primeiraVez ? 1 : 0;
        TConsulta::ExecutarConsulta(primeiraVez);
    }
    // Runs on each execution and reads minimo anew, so a test changes the parameter by assigning
    // the field before the next query.
    void PassarParametros() override
    {
        ++execucoes;
        db::Param &p = qryBase.paramByName(QStringLiteral("MINIMO"));
        p.setType(db::FieldType::Integer);
        p.setValue(minimo);
    }
    int primeiras = 0, execucoes = 0, minimo = 0;
};

class ConsultaBase : public Fornecedores {};

TEST(AplicarCondicao, NaWhereDaConsultaPrincipal)
{
    struct Caso {
        const char *comando, *esperado;
    };
    // With a WHERE in the main query, the condition goes right after it, in parentheses and joined
    // by AND; the space that followed the word stays, hence the two spaces in the result. Without
    // one, a WHERE is added before GROUP BY or ORDER BY, or at the end. The word inside a
    // subquery, a quoted text or a longer name such as Nowhere does not count.
    const Caso casos[] = {
        {"select * from T", "select * from T WHERE A=1"},
        {"select * from T where B=2 order by 1", "select * from T where(A=1)AND  B=2 order by 1"},
        {"select * from T order by 1", "select * from T WHERE A=1 order by 1"},
        {"select K, count(*) from T group by K", "select K, count(*) from T WHERE A=1 group by K"},
        {"select (select max(X) from U where U.K = T.K) M from T", "select (select max(X) from U where U.K = T.K) M from T WHERE A=1"},
        {"select * from T where N = 'where'", "select * from T where(A=1)AND  N = 'where'"},
        {"select Nowhere from T", "select Nowhere from T WHERE A=1"},
    };
    for (const Caso &c : casos) {
        EXPECT_EQ(TConsulta::AplicarCondicao(QString::fromUtf8(c.comando), QStringLiteral("A=1")), QString::fromUtf8(c.esperado))
            << c.comando;
    }
}

TEST_F(ConsultaBase, AbreFiltraEFecha)
{
    // QPointer turns null when the window is destroyed, which is how the end of the test sees that
    // Esc freed it.
    QPointer<TConsultaFornecedores> j = new TConsultaFornecedores;
    EXPECT_EQ(j->primeiras, 1);
    EXPECT_EQ(j->execucoes, 1);
    EXPECT_EQ(j->edtFiltro->toPlainText(), SemFiltroDefinido);
    EXPECT_EQ(codigos(j->qryBase).size(), 6);

    // Each answer of the filter dialog, in turn: a filter, the same again, cancel, no filter.
    int vez = 0;
    // Answers each modal dialog in place of a user; the returned value is the dialog's result. vez
    // advances on each opening, so the order of the clicks below must match the cases.
    ui::ScopedModalRunner corredor([&](QWidget *w) {
        auto *d = qobject_cast<TFiltroEdicao *>(w);
        EXPECT_TRUE(d);
        if (!d)
            return 0;
        // One row for each selected column: 0 is Codigo, 1 is Nome, 2 is Cidade.
        EXPECT_EQ(d->NumeroDeLinhas(), 3);
        switch (vez++) {
        case 0:
            // The apostrophe would end a quoted SQL text if it were not escaped, so this also
            // checks quoting.
            d->DefinirValor(1, QStringLiteral("D'%"));
            break;
        case 1:
            break;
        // Types a different value before cancelling, so a leak of the discarded edit would show in
        // the filter line. Returns early to keep OK from being clicked.
        case 2:
            d->DefinirValor(1, QStringLiteral("Z%"));
            d->btnCancelar->click();
            return d->result();
        default:
            d->btnLimpar->click();
        }
        d->btnOK->click();
        return d->result();
    });
    auto clicarNoFiltro = [&] {
        QTest::mouseClick(j->lblFiltro, Qt::LeftButton);
    };
    clicarNoFiltro();
    EXPECT_EQ(j->edtFiltro->toPlainText(), QStringLiteral("Nome: D'%"));
    EXPECT_EQ(codigos(j->qryBase), (QStringList{"2", "5"}));
    EXPECT_EQ(j->execucoes, 2);
    clicarNoFiltro();   // unchanged: no query
    clicarNoFiltro();   // cancelled: no query
    EXPECT_EQ(j->execucoes, 2);
    EXPECT_EQ(j->edtFiltro->toPlainText(), QStringLiteral("Nome: D'%"));

    // "Consultar" (also Enter) runs again with the filter and the descendant's parameters.
    j->minimo = 3;
    QTest::keyClick(j, Qt::Key_Return);
    // Of 2 and 5, the rows that match the filter, only 5 is above the new minimum of 3.
    EXPECT_EQ(codigos(j->qryBase), QStringList{"5"});
    EXPECT_EQ(j->primeiras, 1);

    clicarNoFiltro();   // every row emptied
    EXPECT_EQ(j->edtFiltro->toPlainText(), SemFiltroDefinido);
    // Clearing the filter leaves the parameter alone: with minimo still 3, the six rows shrink to
    // three.
    EXPECT_EQ(codigos(j->qryBase), (QStringList{"4", "5", "6"}));

    // Esc closes and frees it.
    QTest::keyClick(j, Qt::Key_Escape);
    // A deferred delete waits for an event loop, and none is running here, so it is delivered by
    // hand; without this the pointer would not yet be null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(j.isNull());
}

TEST_F(ConsultaBase, ErroDaConsultaEMostradoEAJanelaFica)
{
    auto *j = new TConsultaFornecedores;
    ui::ScopedModalRunner corredor([](QWidget *w) {
        auto *d = qobject_cast<TFiltroEdicao *>(w);
        // Dialogs other than the filter are simply accepted, so they cannot hold up the test.
        if (!d)
            return int(ui::ModalResult::Ok);
        d->DefinirValor(0, QStringLiteral("abc"));   // Codigo is a number
        d->btnOK->click();
        return d->result();
    });
    // Emptied first, so that what is found afterwards was shown by the refused filter.
    presenter.shown.clear();
    QTest::mouseClick(j->lblFiltro, Qt::LeftButton);
    EXPECT_FALSE(presenter.texts().isEmpty());
    // The query stays closed, yet the line keeps the text that was refused, so the user can see
    // and correct it.
    EXPECT_FALSE(j->qryBase.isActive());
    EXPECT_EQ(j->edtFiltro->toPlainText(), QStringLiteral("Codigo: abc"));
    delete j;
}

TEST_F(ConsultaBase, DepoisDeUmFiltroRecusadoOProximoFiltraDeVerdade)
{
    auto *j = new TConsultaFornecedores;
    // Consumed one per opening: "abc" fails, "3" must work. The filter dialog may open exactly
    // twice, as takeFirst needs a non-empty list.
    QStringList valores{QStringLiteral("abc"), QStringLiteral("3")};
    int linhas = -1;
    ui::ScopedModalRunner corredor([&](QWidget *w) {
        auto *d = qobject_cast<TFiltroEdicao *>(w);
        if (!d)
            return int(ui::ModalResult::Ok);
        linhas = d->NumeroDeLinhas();
        d->DefinirValor(0, valores.takeFirst());   // Codigo is a number
        d->btnOK->click();
        return d->result();
    });
    QTest::mouseClick(j->lblFiltro, Qt::LeftButton);
    // The rest of the test means something only if the first filter really left the query closed.
    ASSERT_FALSE(j->qryBase.isActive());
    presenter.shown.clear();
    QTest::mouseClick(j->lblFiltro, Qt::LeftButton);
    // linhas now holds the count from the second opening, made while the query was closed, so the
    // rows do not depend on an open result.
    EXPECT_EQ(linhas, 3) << "the dialog still offers every field";
    EXPECT_EQ(j->edtFiltro->toPlainText(), QStringLiteral("Codigo: 3"));
    EXPECT_EQ(codigos(j->qryBase), QStringList{"3"}) << presenter.texts().join(u'\n').toStdString();
    // "Consultar" after a failure filters as well.
    j->qryBase.close();
    // The query was closed just before, so the row found next comes from this run and not from the
    // previous one.
    QTest::keyClick(j, Qt::Key_Return);
    EXPECT_EQ(codigos(j->qryBase), QStringList{"3"});
    delete j;
}

}
