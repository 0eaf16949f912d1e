// The works with pending notes: what purchases brought or labour was paid for a works and no
// bulletin consumed yet, each works listed once, and the list leading to a new bulletin.
#include "works/boletim/Boletim.h"
#include "works/boletim/EdicaoBoletim.h"
#include "works/pendencias/NotasPendentes.h"
#include "works/support/BancoDaObra.h"

#include <QApplication>
#include <QLineEdit>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

// Checks which works are reported for purchases or paid labour that no bulletin consumed yet.
// SetUp registers two works and three inputs; Compra and Consumido feed the two sides of the
// balance, and Listadas reads the window back as "number name" strings. The second test follows
// the window's button into the bulletin editor. Balances build up within a test, so the order of
// its statements decides each expected list.
class NotasPendentesDaObra : public BancoDaObra {
protected:
    void SetUp() override
    {
        BancoDaObra::SetUp();
        if (!ModuloDados)
            return;
        Executar("insert into Obra ([Número], Nome, Tipo, DataInicio) values (1, 'Escola', 'Obra', '2024-03-01')");
        Executar("insert into Obra ([Número], Nome, Tipo, DataInicio) values (2, 'Ponte', 'Obra', '2024-03-01')");
        Insumo(10, "Material");
        Insumo(11, "Diversos");
        Insumo(12, "Mão de obra", 0, "[Produção]", "8");
    }
    void Compra(int obra, int insumo, double qtde)
    {
        Executar(QStringLiteral("insert into DOCPAG (Obra) values (%1)").arg(obra).toUtf8().constData());
        // Takes the highest NUMINT as the document just inserted, so the header has to be written
        // first.
        Executar(QStringLiteral("insert into DOCPAGIT (NUMINT, NUMREF, QTDE, VALOR) values (%1, %2, %3, 1)")
                     .arg(Valor("select max(NUMINT) from DOCPAG").toInt())
                     .arg(insumo)
                     .arg(qtde)
                     .toUtf8()
                     .constData());
    }
    void Consumido(int boletim, int insumo, double qtde)
    {
        Executar(QStringLiteral("insert into Consumo (Boletim, Insumo, Qtde, Valor) values (%1, %2, %3, 1)").arg(boletim).arg(insumo).arg(qtde).toUtf8().constData());
    }
    QStringList Listadas()
    {
        // A null window means nothing is pending: the loop is skipped, the delete does nothing and
        // the list comes back empty.
        TNotasPendentes *j = VerificarNotasPendentesObra(nullptr);
        QStringList r;
        for (int i = 0; j && i < j->grdObras->rowCount(); ++i)
            r << j->grdObras->item(i, 0)->text() + u' ' + j->grdObras->item(i, 1)->text();
        delete j;
        return r;
    }
};

TEST_F(NotasPendentesDaObra, ComprasEMaoDeObraNaoConsumidas)
{
    EXPECT_TRUE(Listadas().isEmpty()) << "nada pendente: nada é mostrado";
    const int boletim = GravarBoletim(ModuloDados->Empresa, 1, 2, QDate(2024, 3, 1), QDate(2024, 3, 31));
    // 2 people paid at a production of 8: 16 consumed is all of it, 15 leaves some
    Compra(2, 12, 2);
    Consumido(boletim, 12, 16);
    EXPECT_TRUE(Listadas().isEmpty());
    Executar("update Consumo set Qtde = 15 where Insumo = 12");
    EXPECT_EQ(Listadas(), QStringList{QStringLiteral("2 Ponte")});
    // several inputs pending: the works once
    Compra(1, 10, 5);
    Compra(1, 11, 3);
    // Ponte is still pending from the step before, with 16 - 15 = 1 left. The comparison is by
    // position, so Escola has to come first.
    EXPECT_EQ(Listadas(), (QStringList{QStringLiteral("1 Escola"), QStringLiteral("2 Ponte")}));
}

TEST_F(NotasPendentesDaObra, LancarProducaoAbreOBoletimDaObra)
{
    Compra(2, 10, 5);
    TNotasPendentes *j = VerificarNotasPendentesObra(nullptr);
    ASSERT_NE(j, nullptr);
    EXPECT_EQ(j->windowTitle(), QString::fromUtf8("Atenção"));
    EXPECT_TRUE(j->isVisible());
    // The pointer clears itself if closing destroys the window, so the check below accepts a
    // deleted or a hidden window without reading freed memory.
    QPointer<TNotasPendentes> lista = j;
    j->grdObras->selectRow(0);
    j->btnLancar->click();
    QApplication::processEvents();
    EXPECT_TRUE(!lista || !lista->isVisible()) << "a lista fecha";
    TEdicaoBoletim *boletim = nullptr;
    // The click returns no editor, so it is looked for among the application's top-level windows.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *b = qobject_cast<TEdicaoBoletim *>(w))
            boletim = b;
    ASSERT_NE(boletim, nullptr);
    EXPECT_EQ(boletim->edtObra->text(), QStringLiteral("2"));
    EXPECT_EQ(boletim->NumeroDoBoletim(), 0) << "um boletim novo";
    delete boletim;
}

}
