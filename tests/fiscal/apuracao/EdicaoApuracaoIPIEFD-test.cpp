// The IPI apuração editor on a real company database: the header with its number, the adjustments
// grid waiting for the header, the kinds and origins offered from the dictionary, a new row without
// its code dropped, one apuração per branch and period, and "Excluir" taking its adjustments along.
#include "fiscal/apuracao/EdicaoApuracaoIPIEFD.h"

#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/forms/controles/DBChave.h"
#include "Repositorio/forms/controles/wwDBComboBox.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "database/procedures/Numeracao.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "support/ModuloConectado.h"

#include <QPushButton>
#include <gtest/gtest.h>

namespace apuracao_ipi_editor_teste {

// Drives the editor through its own buttons and datasets, then reads the tables back with separate
// queries, so a passing test speaks of stored rows and not of what the screen holds. Each scenario
// goes Cabecalho, save, Ajuste, save: the grid for adjustments only opens once the header is
// stored.
class ApuracaoIPINoBanco : public ModuloConectado {
protected:
    void SetUp() override
    {
        // Registered ahead of the base SetUp, so the numbering procedures are already known while
        // it runs.
        database::RegistrarProcedimentosDeNumeracao();
        ModuloConectado::SetUp();
    }
    // Gives the first column of the first row as an integer, so it suits queries that always
    // return a row, such as count(*).
    static int Contar(const QString &sql)
    {
        db::Dataset d(QStringLiteral("leitura"));
        d.setConnection(&ModuloDados->Empresa);
        d.setLockType(db::LockType::ReadOnly);
        d.setSql(sql);
        d.open();
        return d.field(0).asInteger();
    }
    // Leaves the new header unsaved; the caller must still click save. Without a saldo the
    // QVariant is invalid and SaldoCredorAnterior is not touched at all.
    static void Cabecalho(TEdicaoApuracaoIPIEFD &e, const QString &filial, QDate inicio, QDate fim, QVariant saldo = {})
    {
        e.btnIncluirClick();
        e.TabelaEdicao.fieldByName(QStringLiteral("Filial")).setValue(filial);
        // A valid date with an empty QTime becomes midnight, so the period runs from 2026-03-01
        // 00:00 to 2026-03-31 00:00.
        e.TabelaEdicao.fieldByName(QStringLiteral("DataInicial")).setValue(QDateTime(inicio, QTime()));
        e.TabelaEdicao.fieldByName(QStringLiteral("DataFinal")).setValue(QDateTime(fim, QTime()));
        if (saldo.isValid())
            e.TabelaEdicao.fieldByName(QStringLiteral("SaldoCredorAnterior")).setValue(saldo);
    }
    // Reads the record the editor stands on, so take it after the save and before the next
    // Cabecalho. A null number would come out as 0, which is why the test below asks for more than
    // 0.
    static int Numero(TEdicaoApuracaoIPIEFD &e) { return e.TabelaEdicao.fieldByName(QStringLiteral("NumApuração")).value().toInt(); }
    // Posts the row to the grid's dataset without giving it a NumApuração; the tests find it under
    // the header's number after the next save.
    static void Ajuste(TEdicaoApuracaoIPIEFD &e, const QVariant &tipo, const QVariant &codigo, double valor)
    {
        e.qryApuracaoAjustes.append();
        e.qryApuracaoAjustes.fieldByName(QStringLiteral("TipoAjuste")).setValue(tipo);
        e.qryApuracaoAjustes.fieldByName(QStringLiteral("CodAjuste")).setValue(codigo);
        e.qryApuracaoAjustes.fieldByName(QStringLiteral("ValorAjuste")).setValue(valor);
        e.qryApuracaoAjustes.post();
    }
    // Joined to the save assertions, so a refused save shows the messages the editor presented.
    QString Mostrado() const { return presenter.texts().join(u'\n'); }
};

TEST_F(ApuracaoIPINoBanco, CabecalhoAjustesEListas)
{
    TEdicaoApuracaoIPIEFD e;
    EXPECT_EQ(e.windowTitle(), QString::fromUtf8("Apuração do IPI - EFD - Registro E500/E520"));
    EXPECT_EQ(e.edtApuracao->text(), QStringLiteral("<Auto>"));
    EXPECT_FALSE(e.grdAjustes->isEnabled()) << "the adjustments wait for the header";
    const QStringList tipos = e.cbxTipoAjuste->Itens();
    // Each item is the text shown, a tab and the code stored, so the "0" given to Ajuste below is
    // a Débito and the "1" a Crédito.
    EXPECT_TRUE(tipos.contains(QString::fromUtf8("Débito\t0")) && tipos.contains(QString::fromUtf8("Crédito\t1"))) << tipos.join(u',').toStdString();
    EXPECT_FALSE(e.cbxOrigem->Itens().isEmpty());

    Cabecalho(e, QStringLiteral("02"), QDate(2026, 3, 1), QDate(2026, 3, 31), 150.0);
    ASSERT_TRUE(e.btnSalvarApuracaoClick()) << Mostrado().toStdString();
    const int numero = Numero(e);
    EXPECT_GT(numero, 0);
    EXPECT_TRUE(e.grdAjustes->isEnabled());
    Ajuste(e, QStringLiteral("0"), QStringLiteral("001"), 50);
    Ajuste(e, QStringLiteral("1"), QVariant(), 10); // no code: dropped at the save
    ASSERT_TRUE(e.btnSalvarApuracaoClick()) << Mostrado().toStdString();
    // Two rows were posted and one is stored: the row with code 001 stays, the one with a null
    // code does not.
    EXPECT_EQ(Contar(QStringLiteral("select count(*) from [ApuraçãoIPIEFDAjustes] where [NumApuração] = %1").arg(numero)), 1);

    // the same branch and period again is refused
    Cabecalho(e, QStringLiteral("02"), QDate(2026, 3, 1), QDate(2026, 3, 31));
    EXPECT_FALSE(e.btnSalvarApuracaoClick());
    // Counts the whole table, so 1 means that the refused header left no row behind.
    EXPECT_EQ(Contar(QStringLiteral("select count(*) from [ApuraçãoIPIEFD]")), 1);
}

TEST_F(ApuracaoIPINoBanco, ExcluirLevaOsAjustes)
{
    TEdicaoApuracaoIPIEFD e;
    Cabecalho(e, QStringLiteral("01"), QDate(2026, 3, 1), QDate(2026, 3, 31));
    ASSERT_TRUE(e.btnSalvarApuracaoClick()) << Mostrado().toStdString();
    // Kept before the next header moves the editor on; this apuração is the control that the
    // deletion must not reach.
    const int outra = Numero(e);
    Ajuste(e, QStringLiteral("1"), QStringLiteral("010"), 5);
    ASSERT_TRUE(e.btnSalvarApuracaoClick()) << Mostrado().toStdString();
    // Same period as the first one but another branch, so this save is accepted.
    Cabecalho(e, QStringLiteral("02"), QDate(2026, 3, 1), QDate(2026, 3, 31));
    ASSERT_TRUE(e.btnSalvarApuracaoClick()) << Mostrado().toStdString();
    const int numero = Numero(e);
    Ajuste(e, QStringLiteral("0"), QStringLiteral("001"), 50);
    Ajuste(e, QStringLiteral("1"), QStringLiteral("002"), 20);
    ASSERT_TRUE(e.btnSalvarApuracaoClick()) << Mostrado().toStdString();
    // The answer has to be queued before the click, which asks for confirmation.
    presenter.answers = {ui::ModalResult::Yes};
    // Deletes the record the editor stands on, which is the branch 02 one saved last.
    e.btnExcluirClick(e.btnExcluir);
    EXPECT_EQ(Contar(QStringLiteral("select count(*) from [ApuraçãoIPIEFD] where [NumApuração] = %1").arg(numero)), 0);
    EXPECT_EQ(Contar(QStringLiteral("select count(*) from [ApuraçãoIPIEFDAjustes] where [NumApuração] = %1").arg(numero)), 0);
    // Of three stored adjustments the two of the deleted apuração go and this one remains, which a
    // delete without its filter would fail.
    EXPECT_EQ(Contar(QStringLiteral("select count(*) from [ApuraçãoIPIEFDAjustes] where [NumApuração] = %1").arg(outra)), 1)
        << "another apuração's adjustments stay";
}

}
