#include "Sf/editor/AberturaDoDocumento.h"
#include "Repositorio/core/Excecoes.h"
#include "mainwindow/servicos/MDConsultas.h"
#include "platform/db/Dataset.h"
#include "support/ModuloConectado.h"

#include <gtest/gtest.h>

using namespace sf;

namespace {

class AberturaDoDocumento : public ModuloConectado {};

const char *const Mensagem = "Entrada com transferência automática para consumo direto só pode ser executada caso o sistema "
                             "esteja configurado para usar local por item";

// A fresh company has no places per item: the entry with automatic transfer is refused, the
// entry for direct consumption and every other kind open.
TEST_F(AberturaDoDocumento, EntradaComTransferenciaPedeLocalPorItem)
{
    struct Caso {
        const char *valor; // null: the parameter as a new database has it
        bool aceitaTipo9;
    };
    const Caso casos[] = {{nullptr, false}, {"S", true}, {"N", false}, {"s", false}, {"", false}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.valor ? c.valor : "(default)");
        if (c.valor)
            ModuloDados->EmpresaAdm.execute(QStringLiteral("update PARFN set UsarLocalPorItem='%1'").arg(QString::fromUtf8(c.valor)));
        ModuloDados->ReabrirParametrosEmpresa();
        for (int tipo : {0, 7, 8, 10, 14, 47})
            EXPECT_NO_THROW(VerificarTipoPelosParametros(tipo)) << tipo;
        if (c.aceitaTipo9) {
            EXPECT_NO_THROW(VerificarTipoPelosParametros(9));
        } else {
            try {
                VerificarTipoPelosParametros(9);
                ADD_FAILURE() << "kind 9 opened";
            } catch (const EErro &e) {
                EXPECT_EQ(e.Mensagem(), QString::fromUtf8(Mensagem));
            }
        }
    }
}

// The branch of a place comes from the list of places, which keeps its current row.
TEST_F(AberturaDoDocumento, FilialDoLocal)
{
    Criar(QStringLiteral("INSERT INTO LOCAL (LOCAL, DESCLOC, FILIAL) VALUES ('01', 'Depósito', '1'), ('02', 'Loja', '2'), "
                         "('03', 'Sem filial', NULL)"));
    db::Dataset locais(QStringLiteral("locais"));
    locais.setConnection(&ModuloDados->Empresa);
    locais.setSql(QStringLiteral("select DESCLOC,LOCAL,FILIAL from LOCAL order by LOCAL"));
    EXPECT_EQ(BuscarFilialDoLocal(QStringLiteral("01"), locais), QString()) << "a closed list";
    locais.open();
    locais.next();
    const std::pair<const char *, const char *> casos[] = {{"01", "1"}, {"02", "2"}, {"03", ""}, {"99", ""}, {"", ""}, {"1", ""}};
    for (const auto &[local, filial] : casos)
        EXPECT_EQ(BuscarFilialDoLocal(QString::fromUtf8(local), locais), QString::fromUtf8(filial)) << local;
    EXPECT_EQ(locais.recNo(), 2);
    // Without the shared lookups there is no list to read.
    ASSERT_EQ(MDConsultas, nullptr);
    EXPECT_EQ(BuscarFilialDoLocal(QStringLiteral("01")), QString());
}

} // namespace
