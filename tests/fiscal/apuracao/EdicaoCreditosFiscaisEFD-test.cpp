// The fiscal credits control on a real company database: the control with its number, the uses
// grid waiting for it and hanging its rows on the control, a use without its kind dropped and one
// with a kind kept without an amount, two codes in one period but not one code twice, and
// "Excluir" taking the uses along.
#include "fiscal/apuracao/EdicaoCreditosFiscaisEFD.h"

#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/forms/controles/DBChave.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "database/procedures/Numeracao.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "support/ModuloConectado.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

namespace creditos_fiscais_editor_teste {

class CreditosFiscaisNoBanco : public ModuloConectado {
protected:
    void SetUp() override
    {
        database::RegistrarProcedimentosDeNumeracao();
        ModuloConectado::SetUp();
    }
    static int Contar(const QString &sql)
    {
        db::Dataset d(QStringLiteral("leitura"));
        d.setConnection(&ModuloDados->Empresa);
        d.setLockType(db::LockType::ReadOnly);
        d.setSql(sql);
        d.open();
        return d.field(0).asInteger();
    }
    static void Controle(TEdicaoCreditosFiscaisEFD &e, const QString &codigo, double saldo)
    {
        e.btnIncluirClick();
        e.TabelaEdicao.fieldByName(QStringLiteral("Filial")).setValue(QStringLiteral("01"));
        e.TabelaEdicao.fieldByName(QStringLiteral("DataInicial")).setValue(QDateTime(QDate(2026, 3, 1), QTime()));
        e.TabelaEdicao.fieldByName(QStringLiteral("DataFinal")).setValue(QDateTime(QDate(2026, 3, 31), QTime()));
        e.TabelaEdicao.fieldByName(QStringLiteral("COD_AJ_APUR")).setValue(codigo);
        e.TabelaEdicao.fieldByName(QStringLiteral("SLD_CRED")).setValue(saldo);
    }
    static void Uso(TEdicaoCreditosFiscaisEFD &e, const QVariant &tipo, const QVariant &valor)
    {
        e.qryCreditosFiscaisUtilizados.append();
        e.qryCreditosFiscaisUtilizados.fieldByName(QStringLiteral("TIPO_UTIL")).setValue(tipo);
        e.qryCreditosFiscaisUtilizados.fieldByName(QStringLiteral("NR_DOC")).setValue(QStringLiteral("77"));
        e.qryCreditosFiscaisUtilizados.fieldByName(QStringLiteral("VL_CRED_UTIL")).setValue(valor);
        e.qryCreditosFiscaisUtilizados.post();
    }
    static int Numero(TEdicaoCreditosFiscaisEFD &e) { return e.TabelaEdicao.fieldByName(QStringLiteral("ID")).value().toInt(); }
    QString Mostrado() const { return presenter.texts().join(u'\n'); }
};

TEST_F(CreditosFiscaisNoBanco, ControleEUsos)
{
    TEdicaoCreditosFiscaisEFD e;
    EXPECT_EQ(e.windowTitle(), QString::fromUtf8("Controle de Créditos Fiscais - EFD - Registros 1200/1210"));
    EXPECT_FALSE(e.grdCreditosUtilizados->isEnabled()) << "the uses wait for the control";
    // the credit's values and the save button on the second line
    QStringList rotulos;
    for (const QLabel *l : e.findChildren<QLabel *>())
        rotulos << l->text();
    for (const char *r : {"Número", "Filial", "Data inicial", "Data final", "Código de ajuste", "Saldo anterior", "Apropriado no mês",
                          "Recebido por transferência"})
        EXPECT_TRUE(rotulos.contains(QString::fromUtf8(r))) << r;
    bool juntos = false;
    for (const QHBoxLayout *linha : e.findChildren<QHBoxLayout *>())
        juntos = juntos || (linha->indexOf(e.edtCodAjuste) >= 0 && linha->indexOf(e.btnSalvarApuracao) >= 0 && linha->indexOf(e.edtFilial) < 0);
    EXPECT_TRUE(juntos);

    Controle(e, QStringLiteral("MG020001"), 1000);
    ASSERT_TRUE(e.btnSalvarApuracaoClick()) << Mostrado().toStdString();
    const int numero = Numero(e);
    EXPECT_GT(numero, 0);
    EXPECT_TRUE(e.grdCreditosUtilizados->isEnabled());
    Uso(e, QStringLiteral("0"), 300);
    Uso(e, QStringLiteral("2"), QVariant()); // a kind without an amount: kept
    Uso(e, QVariant(), 10);                  // no kind: dropped
    ASSERT_TRUE(e.btnSalvarApuracaoClick()) << Mostrado().toStdString();
    EXPECT_EQ(Contar(QStringLiteral("select count(*) from EFDICMSCreditosFiscaisUtilizados where ID_1200 = %1").arg(numero)), 2);
    EXPECT_EQ(Contar(QStringLiteral("select count(distinct ID) from EFDICMSCreditosFiscaisUtilizados where ID_1200 = %1").arg(numero)), 2)
        << "each use keeps a number of its own";

    // another code in the period is another control; "Excluir" takes its uses, not the other's
    Controle(e, QStringLiteral("MG020002"), 5);
    ASSERT_TRUE(e.btnSalvarApuracaoClick()) << Mostrado().toStdString();
    const int outro = Numero(e);
    EXPECT_NE(outro, numero);
    Uso(e, QStringLiteral("1"), 1);
    ASSERT_TRUE(e.btnSalvarApuracaoClick()) << Mostrado().toStdString();
    presenter.answers = {ui::ModalResult::Yes};
    e.btnExcluirClick(e.btnExcluir);
    EXPECT_EQ(Contar(QStringLiteral("select count(*) from EFDICMSCreditosFiscais where ID = %1").arg(outro)), 0);
    EXPECT_EQ(Contar(QStringLiteral("select count(*) from EFDICMSCreditosFiscaisUtilizados where ID_1200 = %1").arg(outro)), 0);
    EXPECT_EQ(Contar(QStringLiteral("select count(*) from EFDICMSCreditosFiscaisUtilizados where ID_1200 = %1").arg(numero)), 2);

    // the same code twice in one period is refused
    Controle(e, QStringLiteral("MG020001"), 9);
    EXPECT_FALSE(e.btnSalvarApuracaoClick());
    EXPECT_EQ(Contar(QStringLiteral("select count(*) from EFDICMSCreditosFiscais")), 1);
}

}
