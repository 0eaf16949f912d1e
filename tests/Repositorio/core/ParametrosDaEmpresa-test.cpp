// The company parameters of a start read once: kept while nothing the program ran wrote them,
// read again after the program wrote one of their tables, and always read again outside a start.
#include "Repositorio/core/ModuloDados.h"

#include "platform/db/WriteJournal.h"
#include "support/ModuloConectado.h"

#include <functional>
#include <gtest/gtest.h>
#include <optional>

namespace {

class ParametrosLidosUmaVez : public ModuloConectado {
protected:
    static QString Valor(const char *campo)
    {
        return ModuloDados->ParametrosEmpresa.fieldByName(QString::fromUtf8(campo)).asString().trimmed();
    }
    // A change this program's journal does not see, as another workstation's.
    static void DeOutraEstacao(const QString &sql)
    {
        db::WriteJournal::Pause semNotar;
        ModuloDados->EmpresaAdm.execute(sql);
    }
};

TEST_F(ParametrosLidosUmaVez, MantidosAteOProgramaGravarUmaDasTabelas)
{
    const struct {
        const char *caso;
        const char *campo;
        std::function<void()> entre;   // what runs between the two reads
        bool lidosDeNovo;
    } casos[] = {
        {"nothing written", "RAZAO_SOC", [] {}, false},
        {"a read", "RAZAO_SOC",
         [] {
             db::Dataset d(QStringLiteral("qryLeitura"));
             d.setConnection(&ModuloDados->EmpresaAdm);
             d.setSql(QStringLiteral("select count(*) from PEMPRESA"));
             d.open();
         },
         false},
        {"another table written", "RAZAO_SOC",
         [] { ModuloDados->EmpresaAdm.execute(QStringLiteral("update CONTA set NOMEBANCO = NOMEBANCO")); }, false},
        {"the company's row", "RAZAO_SOC",
         [] { ModuloDados->EmpresaAdm.execute(QStringLiteral("update PEMPRESA set RAZAO_SOC = 'Gravada'")); }, true},
        {"the financial row", "UsarAdiantamento",
         [] { ModuloDados->EmpresaAdm.execute(QStringLiteral("update PARFN set UsarAdiantamento = 'S'")); }, true},
        {"the system's revision", "RevisaoDoSistema",
         [] {
             ModuloDados->updPempresa.paramByName(QStringLiteral("Revisao")).setValue(77);
             ModuloDados->updPempresa.execSQL();
         },
         true},
        {"a statement that may write anything", "RAZAO_SOC",
         [] { ModuloDados->EmpresaAdm.execute(QStringLiteral("create table TRASCUNHO (N int)")); }, true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        DeOutraEstacao(QStringLiteral("update PEMPRESA set RAZAO_SOC = 'Lida', RevisaoDoSistema = 1"));
        DeOutraEstacao(QStringLiteral("update PARFN set UsarAdiantamento = 'N'"));
        TParametrosLidosUmaVez inicio;
        ModuloDados->LerParametrosEmpresa();
        const QString antes = Valor(c.campo);
        // seen only when the program reads them again
        DeOutraEstacao(QStringLiteral("update PEMPRESA set RAZAO_SOC = 'Outra', RevisaoDoSistema = 2"));
        DeOutraEstacao(QStringLiteral("update PARFN set UsarAdiantamento = 'S'"));
        c.entre();
        ModuloDados->LerParametrosEmpresa();
        if (c.lidosDeNovo)
            EXPECT_NE(Valor(c.campo), antes);
        else
            EXPECT_EQ(Valor(c.campo), antes);
    }
}

TEST_F(ParametrosLidosUmaVez, ForaDoInicioSaoSempreLidos)
{
    DeOutraEstacao(QStringLiteral("update PEMPRESA set RAZAO_SOC = 'Primeira'"));
    {
        TParametrosLidosUmaVez inicio;
        ModuloDados->LerParametrosEmpresa();
        DeOutraEstacao(QStringLiteral("update PEMPRESA set RAZAO_SOC = 'Segunda'"));
        ModuloDados->LerParametrosEmpresa();
        EXPECT_EQ(Valor("RAZAO_SOC"), QStringLiteral("Primeira"));
    }
    ModuloDados->LerParametrosEmpresa();
    EXPECT_EQ(Valor("RAZAO_SOC"), QStringLiteral("Segunda"));
    DeOutraEstacao(QStringLiteral("update PEMPRESA set RAZAO_SOC = 'Terceira'"));
    // a new start reads them again
    TParametrosLidosUmaVez outroInicio;
    ModuloDados->LerParametrosEmpresa();
    EXPECT_EQ(Valor("RAZAO_SOC"), QStringLiteral("Terceira"));
    // and the revision check of a start reads what the start read
    DeOutraEstacao(QStringLiteral("update PEMPRESA set RAZAO_SOC = 'Quarta'"));
    QString mensagem;
    int situacao = -1;
    VerificarRevisoes(mensagem, situacao);
    EXPECT_EQ(Valor("RAZAO_SOC"), QStringLiteral("Terceira"));
}

}
