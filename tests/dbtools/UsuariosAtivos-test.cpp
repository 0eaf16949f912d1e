// The program's copies connected to a company made by the program: one line per copy, those
// whose heartbeat stopped left out, in either order; and a copy ended by an administrator only,
// which on PostgreSQL loses its server connection at once.
#include "dbtools/UsuariosAtivos.h"
#include "platform/db/Dataset.h"
#include "platform/db/Error.h"
#include "platform/db/Param.h"
#include "support/ModuloConectado.h"

#include <gtest/gtest.h>

namespace {

// Rows enter through RegistrarConexaoDoPrograma, Recuar ages their times in the table so that no
// test has to wait, and Linhas reads the list back as short texts. The one test goes from
// registering to listing, ending and removing copies, and each step counts on the rows the earlier
// ones left.
class UsuariosAtivos : public ModuloConectado {
protected:
    // The column name goes into the statement's text, since SQL takes no parameter in its place;
    // the date and the id are bound. A positive minutos moves the time back: 30 sets it 1800
    // seconds before now.
    static void Recuar(qint64 id, const char *coluna, int minutos)
    {
        db::Params p;
        p.add(db::Param(QStringLiteral("Data"))).setValue(QDateTime::currentDateTime().addSecs(-60 * minutos));
        p.add(db::Param(QStringLiteral("Id"))).setValue(id);
        ModuloDados->EmpresaAdm.execute(QStringLiteral("update ConexoesDoPrograma set %1 = :Data where ID = :Id").arg(QLatin1String(coluna)), p);
    }
    // The minutes shrink to "0" or ">0", so the result doesn't hang on how long the test itself
    // takes.
    static std::vector<QString> Linhas(bool alfabetica)
    {
        std::vector<QString> r;
        for (const auto &u : dbtools::UsuariosAtivos(ModuloDados->EmpresaAdm, alfabetica))
            r.push_back(QStringLiteral("%1 %2@%3 %4").arg(u.Ordem).arg(u.Usuario, u.Computador).arg(u.Minutos >= 1 ? QStringLiteral(">0") : QStringLiteral("0")));
        return r;
    }
};

TEST_F(UsuariosAtivos, UmaLinhaPorCopiaEEliminacaoPeloAdministrador)
{
    ASSERT_TRUE(ModuloDados);
    db::Connection &adm = ModuloDados->EmpresaAdm;
    // another copy on its own connection, so that ending it leaves the test's own
    db::Connection outra(QStringLiteral("outra"));
    // Without pooling this connection belongs to this copy alone, so the server can end it without
    // touching another.
    outra.setConnectionString(ModuloDados->Empresa.connectionString() + QStringLiteral(";Pooling=false"));
    outra.open();

    const qint64 ana1 = dbtools::RegistrarConexaoDoPrograma(adm, outra, QStringLiteral("ana"), QStringLiteral("ESTACAO1"), 101);
    dbtools::RegistrarConexaoDoPrograma(adm, outra, QStringLiteral("ana"), QStringLiteral("ESTACAO1"), 101); // the same copy again
    const qint64 bia = dbtools::RegistrarConexaoDoPrograma(adm, ModuloDados->Empresa, QStringLiteral("bia"), QStringLiteral("ESTACAO1"), 102);
    const qint64 caio = dbtools::RegistrarConexaoDoPrograma(adm, ModuloDados->Empresa, QStringLiteral("caio"), QStringLiteral("ESTACAO2"), 7);
    const qint64 morto = dbtools::RegistrarConexaoDoPrograma(adm, ModuloDados->Empresa, QStringLiteral("davi"), QStringLiteral("ESTACAO3"), 8);
    Recuar(caio, "Inicio", 30);
    Recuar(ana1, "Inicio", 10);
    // One minute past the limit drops davi. Only Inicio was aged for the other two, so their
    // heartbeats are still fresh.
    Recuar(morto, "Batimento", dbtools::kMinutosSemSinal + 1);

    // ana has two rows, one started 10 minutes ago and one just now; they make a single line, and
    // its ">0" shows that the older start counts.
    EXPECT_EQ(Linhas(false), (std::vector<QString>{QStringLiteral("1 caio@ESTACAO2 >0"), QStringLiteral("2 ana@ESTACAO1 >0"),
                                                   QStringLiteral("3 bia@ESTACAO1 0")}))
        << "the longest connected first; a copy that stopped its heartbeat is gone";
    EXPECT_EQ(Linhas(true), (std::vector<QString>{QStringLiteral("1 ana@ESTACAO1 >0"), QStringLiteral("2 bia@ESTACAO1 0"),
                                                  QStringLiteral("3 caio@ESTACAO2 >0")}));

    EXPECT_THROW(dbtools::EliminarProcesso(adm, QStringLiteral("bia"), QStringLiteral("ana"), QStringLiteral("ESTACAO1")), db::Error)
        << "an operator is not an administrator";
    // The refused call above left the row: the heartbeat still finds it.
    EXPECT_TRUE(dbtools::BaterConexaoDoPrograma(adm, ana1));
    // Two, because registering the same copy twice made two rows.
    EXPECT_EQ(dbtools::EliminarProcesso(adm, UsuarioConexao, QStringLiteral("ana"), QStringLiteral("ESTACAO1")), 2);
    EXPECT_FALSE(dbtools::BaterConexaoDoPrograma(adm, ana1)) << "the copy's own heartbeat learns it was ended";
    {
        db::Dataset q;
        q.setConnection(&adm);
        q.setSql(QStringLiteral("select count(*) from RegMov where Tipo = 'Eliminar processo' and Complemento like '%ana%'"));
        q.open();
        EXPECT_EQ(q.field(0).value().toInt(), 2) << "each ended row in the operations log";
    }
    EXPECT_TRUE(dbtools::BaterConexaoDoPrograma(adm, bia));
    EXPECT_EQ(Linhas(false), (std::vector<QString>{QStringLiteral("1 caio@ESTACAO2 >0"), QStringLiteral("2 bia@ESTACAO1 0")}));
    // bia and caio were registered on the module's own connection, so only outra is lost here.
    if (NoPostgres()) {
        // the server ended the copy's connection
        bool caiu = false;
        try {
            outra.execute(QStringLiteral("select 1"));
        } catch (const std::exception &) {
            caiu = true;
        }
        EXPECT_TRUE(caiu);
    }
    dbtools::RemoverConexaoDoPrograma(adm, bia);
    EXPECT_EQ(Linhas(false).size(), 1u);
}

}
