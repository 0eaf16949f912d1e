// The windows of the rows valid from a date, on a company made by the program: each row is
// written as it is posted, and a start before the closing mark is refused.
#include "assets/vigencias/AlteracaoDeLocalECC.h"
#include "assets/vigencias/Vigencias.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/forms/controles/Edicao.h"
#include "mainwindow/servicos/MDConsultas.h"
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
        for (const char *sql : {"insert into LCBA9 (CONTACC, A09_DESCST, Inativo) values ('CC1', 'Comercial', 'N'), "
                                "('CC2', 'Oficina', 'N'), ('CC9', 'Extinto', 'S')",
                                "insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('L01', 'Loja', '01'), ('L02', 'Depósito', '01')"})
            ModuloDados->Empresa.execute(QString::fromUtf8(sql));
        CriarMDConsultas();
    }
    void TearDown() override
    {
        LiberarMDConsultas();
        ModuloConectado::TearDown();
    }
    static QStringList Itens(const QComboBox &c)
    {
        QStringList l;
        for (int i = 0; i < c.count(); ++i)
            l << c.itemText(i) + u'=' + c.itemData(i).toString();
        return l;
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

// The asset is typed or picked by its description, and each allocation row shows the names of
// its cost centre and place, also of a cost centre no longer in use.
TEST_F(Vigencias, BemPelaDescricaoENomesDaAlocacao)
{
    for (const char *sql : {"insert into BENS (NUMBEM, DESRESBEM, SITBEM) values (5, 'Trator', 'A'), (6, 'Furadeira', 'B')",
                            "insert into BensContacc (NUMBEM, Data, Contacc, Local) values (6, '2026-04-01', 'CC1', 'L01'), "
                            "(6, '2026-05-01', 'CC9', 'L02'), (6, '2026-06-01', 'CC5', null)"})
        ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    TEdicaoVigenciasDoBem centros(nullptr, {}, QStringLiteral("EdicaoContaccBens"), QStringLiteral("Centros"), QStringLiteral("BensContacc"),
                                  {QStringLiteral("Data\t12\tData"), QStringLiteral("Contacc\t12\tCentro"),
                                   QString::fromUtf8("A09_DESCST\t30\tDescrição\tT"), QStringLiteral("Local\t6\tLocal"),
                                   QString::fromUtf8("DESCLOC\t30\tDescrição do local\tT")});
    // every asset, a written-off one too: its past rates and allocations are still kept
    EXPECT_EQ(Itens(*centros.cbxNumbem), (QStringList{QStringLiteral("Furadeira=6"), QStringLiteral("Trator=5")}));
    centros.edtNumbem->setText(QStringLiteral("5"));
    EXPECT_EQ(centros.cbxNumbem->currentText(), QStringLiteral("Trator"));
    // a pick writes the number; leaving the lookup shows that asset's rows
    centros.cbxNumbem->setCurrentIndex(0);
    EXPECT_EQ(centros.edtNumbem->text(), QStringLiteral("6"));
    centros.cbxNumbem->OnExit(centros.cbxNumbem);
    QStringList linhas;
    db::Dataset &d = *centros.qryVigencias;
    for (d.first(); !d.eof(); d.next())
        linhas << QStringLiteral("%1 %2 %3").arg(d.fieldByName(QStringLiteral("Contacc")).asString(), d.fieldByName(QStringLiteral("A09_DESCST")).asString(),
                                                 d.fieldByName(QStringLiteral("DESCLOC")).asString());
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("CC1 Comercial Loja"), QString::fromUtf8("CC9 Extinto Depósito"), QStringLiteral("CC5  ")}));
}

// The change of place and cost centre offers active assets only, and the cost centres and places
// of the shared lists, each shown by its name beside its code.
TEST_F(Vigencias, TrocaDeLocalPelasListas)
{
    ModuloDados->Empresa.execute(QStringLiteral("insert into BENS (NUMBEM, DESRESBEM, LOCAL, CONTACC, SITBEM) values (8, 'Gerador', "
                                                "'L01', 'CC1', 'A'), (9, 'Vendido', 'L01', 'CC1', 'B'), (10, 'Novo', 'L02', 'CC2', null)"));
    TBensAlteracaoDeLocalECC j;
    j.LiberarAoFechar = false;
    EXPECT_EQ(Itens(*j.cbxNumbem), (QStringList{QStringLiteral("Gerador=8"), QStringLiteral("Novo=10")}));
    EXPECT_EQ(Itens(*j.cbxContacc), (QStringList{QStringLiteral("Comercial=CC1"), QStringLiteral("Oficina=CC2")}));
    EXPECT_EQ(Itens(*j.cbxLocal), (QStringList{QString::fromUtf8("Depósito=L02"), QStringLiteral("Loja=L01")}));
    j.cbxNumbem->setCurrentIndex(1);
    EXPECT_EQ(j.edtNumbem->text(), QStringLiteral("10"));
    j.cbxNumbem->OnExit(j.cbxNumbem);
    EXPECT_EQ(j.edtContacc->text(), QStringLiteral("CC2"));
    EXPECT_EQ(j.cbxContacc->currentText(), QStringLiteral("Oficina"));
    EXPECT_EQ(j.cbxLocal->currentText(), QString::fromUtf8("Depósito"));
    // the place picked by its name is a change to apply
    j.cbxLocal->setCurrentIndex(1);
    EXPECT_EQ(j.edtLocal->text(), QStringLiteral("L01"));
    j.cbxLocal->OnExit(j.cbxLocal);
    EXPECT_TRUE(j.btnAplicar->isEnabled());
}

} // namespace
