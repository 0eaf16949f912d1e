// The DIFAL and FCP apuração editor on a real company database: one apuração per branch, period and
// state, the obligation's code kept from its entry, and "Excluir" taking every adjustment's
// documents and processes along.
#include "fiscal/apuracao/EdicaoApuracaoICMSDifalEFD.h"

#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/forms/controles/DBChave.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "database/procedures/Numeracao.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "support/ModuloConectado.h"

#include <QPushButton>
#include <gtest/gtest.h>

namespace apuracao_difal_editor_teste {

class ApuracaoDifalNoBanco : public ModuloConectado {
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
    static void Cabecalho(TEdicaoApuracaoICMSDifalEFD &e, const char *uf)
    {
        e.btnIncluirClick();
        e.TabelaEdicao.fieldByName(QStringLiteral("Filial")).setValue(QStringLiteral("01"));
        e.TabelaEdicao.fieldByName(QStringLiteral("UF")).setValue(QString::fromLatin1(uf));
        e.TabelaEdicao.fieldByName(QStringLiteral("DataInicial")).setValue(QDateTime(QDate(2026, 3, 1), QTime()));
        e.TabelaEdicao.fieldByName(QStringLiteral("DataFinal")).setValue(QDateTime(QDate(2026, 3, 31), QTime()));
    }
    static void Linha(db::Dataset &d, const std::vector<std::pair<QString, QVariant>> &valores)
    {
        d.append();
        for (const auto &[coluna, valor] : valores)
            d.fieldByName(coluna).setValue(valor);
        d.post();
    }
    static int Numero(TEdicaoApuracaoICMSDifalEFD &e) { return e.TabelaEdicao.fieldByName(QString::fromUtf8("NumApuração")).value().toInt(); }
    QString Mostrado() const { return presenter.texts().join(u'\n'); }
};

TEST_F(ApuracaoDifalNoBanco, UmaPorEstadoEExcluirCompleto)
{
    TEdicaoApuracaoICMSDifalEFD e;
    EXPECT_EQ(e.windowTitle(), QString::fromUtf8("Apuração do ICMS Difal - EFD - Registros E300/E310"));
    EXPECT_FALSE(e.grdApuracaoIT->isEnabled() || e.grdOpProp->isEnabled()) << "the grids wait for the header";
    Cabecalho(e, "SP");
    ASSERT_TRUE(e.btnSalvarApuracaoClick()) << Mostrado().toStdString();
    const int sp = Numero(e);
    Cabecalho(e, "MG");
    ASSERT_TRUE(e.btnSalvarApuracaoClick()) << Mostrado().toStdString() << ": another state of the period";
    const int mg = Numero(e);
    Linha(e.qryApuracaoIT, {{QStringLiteral("CodAjuste"), QStringLiteral("MG240001")}, {QStringLiteral("ValorAjuste"), 10.0}});
    Linha(e.qryApuracaoOpProp, {{QStringLiteral("CodOR"), QString::fromUtf8("003-Antecipação do diferencial de alíquotas do ICMS")},
                                {QStringLiteral("ValorOR"), 5.0}});
    ASSERT_TRUE(e.btnSalvarApuracaoClick()) << Mostrado().toStdString();
    EXPECT_TRUE(e.grdDocs->isEnabled());
    Linha(e.qryApuracaoITDocs, {{QString::fromUtf8("Número"), 77}, {QStringLiteral("CodDocFiscal"), QString::fromUtf8("55-Nota Fiscal Eletrônica")}});
    Linha(e.qryApuracaoITProcs, {{QString::fromUtf8("NúmeroProc"), QStringLiteral("P-1")}});
    ASSERT_TRUE(e.btnSalvarApuracaoClick()) << Mostrado().toStdString();
    EXPECT_EQ(Contar(QString::fromUtf8("select count(*) from [ApuraçãoICMSDifalEFDITOpProp] where CodOR = '003' and [NumApuração] = %1").arg(mg)), 1);
    EXPECT_EQ(Contar(QString::fromUtf8("select count(*) from [ApuraçãoICMSDifalEFDDocs] where CodDocFiscal = '55'")), 1);

    e.edtApuracao->setText(QString::number(mg));
    e.edtApuracao->BuscarRegistro();
    presenter.answers = {ui::ModalResult::Yes};
    e.btnExcluirClick(e.btnExcluir);
    EXPECT_EQ(Contar(QString::fromUtf8("select count(*) from [ApuraçãoICMSDifalEFD] where [NumApuração] = %1").arg(mg)), 0);
    for (const char *t : {"ApuraçãoICMSDifalEFDIT", "ApuraçãoICMSDifalEFDDocs", "ApuraçãoICMSDifalEFDProcs", "ApuraçãoICMSDifalEFDITOpProp"})
        EXPECT_EQ(Contar(QString::fromUtf8("select count(*) from [%1]").arg(QString::fromUtf8(t))), 0) << t;
    EXPECT_EQ(Contar(QString::fromUtf8("select count(*) from [ApuraçãoICMSDifalEFD] where [NumApuração] = %1").arg(sp)), 1);

    // the same state again is refused
    Cabecalho(e, "SP");
    EXPECT_FALSE(e.btnSalvarApuracaoClick());
    EXPECT_TRUE(Mostrado().contains(QString::fromUtf8("Já existe a apuração %1").arg(sp))) << Mostrado().toStdString();
    EXPECT_EQ(Contar(QString::fromUtf8("select count(*) from [ApuraçãoICMSDifalEFD]")), 1);
}

}
