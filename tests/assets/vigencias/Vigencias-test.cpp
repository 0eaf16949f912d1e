// The windows of the rows valid from a date, on a company made by the program: each row is
// written as it is posted, and a start before the closing mark is refused.
#include "assets/vigencias/AlteracaoDeLocalECC.h"
#include "assets/vigencias/Vigencias.h"
#include "Repositorio/core/Excecoes.h"
#include "support/ModuloConectado.h"

#include "platform/db/Field.h"

#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

QVariant DiaV(int ano, int mes, int dia) { return QDateTime(QDate(ano, mes, dia), QTime(0, 0)); }

class Vigencias : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        if (HasFatalFailure() || !ModuloDados)
            return;
        ModuloDados->EmpresaAdm.execute(QStringLiteral("update PEMPRESA set DataSaldoAtivo='2026-03-31'"));
    }
    static int Contar(const QString &sql)
    {
        db::Dataset d(QStringLiteral("qryTeste"));
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(sql);
        d.open();
        return d.field(0).asInteger();
    }
    // The message of a post of a row starting on `data`, empty when it was written.
    static QString Gravar(db::Dataset &d, const char *campoData, const QVariant &data, const char *campo, const QVariant &valor)
    {
        d.append();
        d.fieldByName(QString::fromLatin1(campoData)).setValue(data);
        d.fieldByName(QString::fromLatin1(campo)).setValue(valor);
        try {
            d.post();
        } catch (const EErro &e) {
            d.cancel();
            return e.Mensagem();
        }
        return {};
    }
};

TEST_F(Vigencias, InicioAntesDoFechamentoRecusado)
{
    const QString recusa = QString::fromUtf8("Data informada para a vigência é anterior a data de fechamento do ativo que é 31/03/2026");
    const struct {
        QVariant data;
        bool aceita;
    } casos[] = {{DiaV(2026, 4, 1), true}, {DiaV(2026, 3, 31), true}, {DiaV(2026, 3, 15), false}};

    std::unique_ptr<TSolicitante> s;
    TEdicaoVigenciasDoBem taxas(nullptr, std::move(s), QStringLiteral("EdicaoTaxasDeDepreciacao"), QStringLiteral("Taxas"),
                                QStringLiteral("txdepbem"), {QStringLiteral("Data\t12\tData"), QStringLiteral("Taxa\t12\tTaxa")});
    // typed, not yet left: the new row still takes the asset's number
    taxas.edtNumbem->setText(QStringLiteral("5"));
    for (const auto &c : casos)
        EXPECT_EQ(Gravar(*taxas.qryVigencias, "Data", c.data, "Taxa", 10.0), c.aceita ? QString() : recusa) << c.data.toString().toStdString();
    EXPECT_EQ(Contar(QStringLiteral("select count(*) from TXDEPBEM where NUMBEM=5")), 2);
    taxas.edtNumbemChange();
    EXPECT_EQ(taxas.qryVigencias->recordCount(), 2);

    TEdicaoVigenciasDoBem centros(nullptr, {}, QStringLiteral("EdicaoContaccBens"), QStringLiteral("Centros"), QStringLiteral("BensContacc"),
                                  {QStringLiteral("Data\t12\tData"), QStringLiteral("Contacc\t12\tCentro")});
    centros.edtNumbem->setText(QStringLiteral("5"));
    centros.edtNumbemChange();
    for (const auto &c : casos)
        EXPECT_EQ(Gravar(*centros.qryVigencias, "Data", c.data, "Contacc", QStringLiteral("CC1")), c.aceita ? QString() : recusa);
    EXPECT_EQ(Contar(QStringLiteral("select count(*) from BensContacc where NUMBEM=5")), 2);

    TEdicaoReducaoAtivo reducao;
    for (const auto &c : casos)
        EXPECT_EQ(Gravar(*reducao.qryReducao, "DATINI", c.data, "PERCRED", 30.0), c.aceita ? QString() : recusa);
    EXPECT_EQ(Contar(QStringLiteral("select count(*) from REDTXDEP")), 2);

    // with no month closed any start is accepted
    ModuloDados->EmpresaAdm.execute(QStringLiteral("update PEMPRESA set DataSaldoAtivo=null"));
    TEdicaoReducaoAtivo semFechamento;
    EXPECT_EQ(Gravar(*semFechamento.qryReducao, "DATINI", DiaV(2020, 1, 1), "PERCRED", 10.0), QString());
}

// A change of place and cost centre is today's row of the asset: typing only a new place keeps
// the current cost centre, and a second change of the day replaces the first.
TEST_F(Vigencias, TrocaDeLocalECentroDeCustoDoDia)
{
    ModuloDados->Empresa.execute(QStringLiteral("insert into BENS (NUMBEM, DESRESBEM, LOCAL, CONTACC, SITBEM) values (8, 'Gerador', "
                                                "'L01', 'CC1', 'A'), (9, 'Vendido', 'L01', 'CC1', 'B')"));
    TBensAlteracaoDeLocalECC j;
    j.LiberarAoFechar = false;
    j.edtNumbem->setText(QStringLiteral("8"));
    j.edtNumbemExit();
    EXPECT_EQ(j.edtContacc->text(), QStringLiteral("CC1"));
    EXPECT_EQ(j.edtLocal->text(), QStringLiteral("L01"));
    EXPECT_FALSE(j.HaAlteracao());
    j.edtLocal->setText(QStringLiteral("L02"));
    j.AtualizarAplicar();
    ASSERT_TRUE(j.btnAplicar->isEnabled());
    j.btnAplicarClick();
    EXPECT_EQ(j.edtLocal->text(), QStringLiteral("L02"));
    EXPECT_FALSE(j.btnAplicar->isEnabled());
    j.edtContacc->setText(QStringLiteral("CC7"));
    j.AtualizarAplicar();
    j.btnAplicarClick();
    db::Dataset d(QStringLiteral("qryTeste"));
    d.setConnection(&ModuloDados->Empresa);
    d.setSql(QStringLiteral("select Contacc, Local, Data from BensContacc where NUMBEM=8"));
    d.open();
    ASSERT_EQ(d.recordCount(), 1);
    EXPECT_EQ(d.field(0).asString(), QStringLiteral("CC7"));
    EXPECT_EQ(d.field(1).asString(), QStringLiteral("L02"));
    EXPECT_EQ(d.field(2).asDateTime().date(), ModuloDados->ObterDataServidor());
    // an asset not active is not offered
    j.edtNumbem->setText(QStringLiteral("9"));
    EXPECT_THROW(j.edtNumbemExit(), EErro);
}

} // namespace
