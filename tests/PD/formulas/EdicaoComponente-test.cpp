// The formulas of the products on a real company database: a row takes the header's product and
// colour when it is posted, an unknown product is refused and never stored as 0, a copy writes
// the whole formula or nothing (a failure half-way leaves the table as it was, checked by its
// rows), a copy onto a formula that has rows is refused, a delete goes in one transaction.
#include "PD/formulas/EdicaoComponente.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "mainwindow/servicos/MDConsultas.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/ui/Modal.h"
#include "support/ModuloConectado.h"

#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace formulas_teste {

// Drives the formula editor against four products and compares the whole FORMULA table as one text
// before and after each action. The header's product and colour select the formula: a search loads
// its rows, and a post stamps the header on the row being added. Copying and deleting work on the
// formula loaded, and the answers a user would give come from PerguntarDestino or from the
// presenter's queue. One copy is run without the window, with a trigger that makes it fail.
class FormulasNoBanco : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The products are 1 to 4, so 99 in the tests below is a number with no product.
        ModuloDados->Empresa.execute(QStringLiteral("insert into REF (Numref, Ident) values (1, 'Janela'), (2, 'Vidro'), (3, 'Perfil'), (4, 'Porta')"));
    }
    void TearDown() override
    {
        LiberarMDConsultas();
        ModuloConectado::TearDown();
    }
    // Rows are joined by ';' and columns by '|', so n rows hold n - 1 semicolons, which the tests
    // use to count them. The fixed order keeps two readings comparable.
    static QString Formulas()
    {
        db::Dataset d(QStringLiteral("leitura"));
        d.setConnection(&ModuloDados->Empresa);
        d.setLockType(db::LockType::ReadOnly);
        d.setSql(QString::fromUtf8("select NUMREF, CORREF, Produto, Cor, [Fórmula], [Acessório], Etapa from FORMULA order by NUMREF, CORREF, Produto"));
        d.open();
        QStringList l;
        for (d.first(); !d.eof(); d.next()) {
            QStringList c;
            for (int i = 0; i < d.fieldCount(); ++i)
                c << d.field(i).asString();
            l << c.join(u'|');
        }
        return l.join(u';');
    }
    // Sets neither NUMREF nor CORREF: the row gets both from the header while it is posted.
    static void Componente(TEdicaoComponente &e, int produto, const char *formula, const char *etapa, const char *acessorio)
    {
        e.qryFormula.append();
        e.qryFormula.fieldByName(QStringLiteral("Produto")).setValue(produto);
        e.qryFormula.fieldByName(QString::fromUtf8("Fórmula")).setValue(QString::fromLatin1(formula));
        e.qryFormula.fieldByName(QStringLiteral("Etapa")).setValue(QString::fromLatin1(etapa));
        e.qryFormula.fieldByName(QString::fromUtf8("Acessório")).setValue(QString::fromLatin1(acessorio));
        e.qryFormula.post();
    }
};

TEST_F(FormulasNoBanco, FormulaDoCabecalhoECopiaInteira)
{
    TEdicaoComponente e;
    e.edtProduto->setText(QStringLiteral("1"));
    e.edtCor->setText(QStringLiteral("BR"));
    // Nothing is stored yet, so the search finds no rows: the header can still be changed and
    // there is nothing to copy.
    e.btnBuscarClick();
    EXPECT_TRUE(e.edtProduto->isEnabled()) << "an empty formula leaves the header";
    EXPECT_FALSE(e.btnSalvarPara->isEnabled());
    Componente(e, 2, "L*A", "Corte", "N");
    // the header at the post decides
    e.edtCor->setText(QStringLiteral("PT"));
    // The colour changed without a new search, yet this row goes to PT while the one posted before
    // stays in BR.
    Componente(e, 3, "2*(L+A)", "Montagem", "S");
    // The empty fourth column is Cor, which Componente leaves unset; the formula's own colour is
    // CORREF, the second column.
    EXPECT_EQ(Formulas(), QString::fromUtf8("1|BR|2||L*A|N|Corte;1|PT|3||2*(L+A)|S|Montagem"));
    // an unknown product is refused, nothing stored
    e.edtProduto->setText(QStringLiteral("X9"));
    e.qryFormula.append();
    e.qryFormula.fieldByName(QStringLiteral("Produto")).setValue(2);
    EXPECT_THROW(e.qryFormula.post(), EErro);
    // The refused row is still being inserted after the exception, so it is dropped before the
    // next search.
    e.qryFormula.cancel();
    // One semicolon means the same two rows as before.
    EXPECT_EQ(Formulas().count(u';'), 1);

    e.edtProduto->setText(QStringLiteral("1"));
    e.edtCor->setText(QStringLiteral("BR"));
    e.btnBuscarClick();
    EXPECT_FALSE(e.edtProduto->isEnabled());
    EXPECT_TRUE(e.btnSalvarPara->isEnabled());
    // The order matters: the first case creates 4 in BR, which is why the same target is refused
    // next. 1 in BR is the source itself, 99 is no product and "abc" is no number.
    const struct {
        const char *produto, *cor;
        bool aceita;
    } destinos[] = {{"4", "BR", true}, {"4", "BR", false}, {"1", "BR", false}, {"99", "AZ", false}, {"abc", "AZ", false}};
    for (const auto &d : destinos) {
        SCOPED_TRACE(d.produto);
        const QString antes = Formulas();
        // Stands in for the window's question, true meaning that it was answered. It holds a
        // reference to the current case, so it is set again on each pass.
        e.PerguntarDestino = [&](QString &produto, QString &cor) {
            produto = QString::fromLatin1(d.produto);
            cor = QString::fromLatin1(d.cor);
            return true;
        };
        if (d.aceita) {
            e.btnSalvarParaClick();
            // Only product and colour change in the copy. Product 4 sorts after 1, so the new row
            // lands at the end of the text.
            EXPECT_EQ(Formulas(), antes + QString::fromUtf8(";4|BR|2||L*A|N|Corte"));
        } else {
            EXPECT_THROW(e.btnSalvarParaClick(), EErro);
            EXPECT_EQ(Formulas(), antes);
        }
    }
    // a failure half-way through the copy leaves nothing of it
    const QString antes = Formulas();
    // The trigger is written in SQLite's dialect, so this part is left out on Postgres. It stops
    // only component 3 and lets the others in.
    if (!NoPostgres()) {
        ModuloDados->Empresa.executeNative(QStringLiteral("create trigger FalhaNaCopia before insert on FORMULA when new.Produto = 3 "
                                                          "begin select raise(abort, 'falha'); end"));
        e.edtCor->setText(QStringLiteral("PT"));
        // 1 in PT has components 3 and 2: the copy of 2 is written first, then 3 fails
        ModuloDados->Empresa.execute(QStringLiteral("insert into FORMULA (NUMREF, CORREF, Produto) values (1, 'PT', 2)"));
        EXPECT_ANY_THROW(pd::CopiarFormula(ModuloDados->Empresa, 1, QStringLiteral("PT"), QStringLiteral("4"), QStringLiteral("PT")));
        // The row of component 2 had gone in before the failure, so finding none for 4 in PT shows
        // that it was undone too.
        EXPECT_EQ(Formulas().count(QStringLiteral("4|PT")), 0);
    }
    (void)antes;
}

TEST_F(FormulasNoBanco, ExcluirAFormulaInteira)
{
    // Two rows in BR and one in PT, to show that a delete keeps to the colour of the header.
    ModuloDados->Empresa.execute(QStringLiteral("insert into FORMULA (NUMREF, CORREF, Produto) values (1, 'BR', 2), (1, 'BR', 3), (1, 'PT', 2)"));
    TEdicaoComponente e;
    e.edtProduto->setText(QStringLiteral("1"));
    e.edtCor->setText(QStringLiteral("BR"));
    e.btnBuscarClick();
    EXPECT_EQ(e.qryFormula.recordCount(), 2);
    presenter.answers << ui::ModalResult::No;
    e.btnExcluirClick();
    // After "No" all three rows remain, hence two semicolons.
    EXPECT_EQ(Formulas().count(u';'), 2);
    presenter.answers << ui::ModalResult::Yes;
    e.btnExcluirClick();
    // The insert gave no value for the accessory column, so the N comes from the table.
    EXPECT_EQ(Formulas(), QStringLiteral("1|PT|2|||N|"));
    EXPECT_TRUE(e.qryFormula.isEmpty());
    e.btnLimparClick();
    EXPECT_TRUE(e.edtProduto->isEnabled());
    EXPECT_FALSE(e.btnSalvarPara->isEnabled());
}

}
