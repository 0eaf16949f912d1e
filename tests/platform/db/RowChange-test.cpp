// A dataset tells its sources which row an insert, edit, post, cancel or delete touched, while
// it tells them, and the rows as a whole for anything else; on a real SQLite database, with the
// row written at once or kept for a later apply.
#include "DbFixture.h"

#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"

#include <functional>

namespace {

using Kind = db::RowChange::Kind;

struct Told {
    Kind kind;
    int row;
    bool operator==(const Told &o) const { return kind == o.kind && row == o.row; }
};

void PrintTo(const Told &t, std::ostream *os)
{
    static const char *names[] = {"Rows", "Inserted", "Changed", "Removed"};
    *os << names[int(t.kind)] << "@" << t.row;
}

class LinhaInformada : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        empresa = connect(QStringLiteral("Empresa"));
        empresa->executeNative(QStringLiteral("CREATE TABLE Item(Codigo INTEGER PRIMARY KEY, Nome VARCHAR(20));"
                                              "INSERT INTO Item VALUES (1, 'a'), (2, 'b'), (3, 'c');"));
    }
    std::unique_ptr<db::Connection> empresa;
};

TEST_F(LinhaInformada, CadaChamadaDeEdicaoDizALinhaQueTocou)
{
    struct Caso {
        const char *nome;
        std::function<void(db::Dataset &)> antes, acao;
        std::vector<Told> dados;   // what each data change of the call told, in order
    };
    const auto nome = [](db::Dataset &d, const char *v) { d.fieldByName(QStringLiteral("Nome")).setValue(QString::fromUtf8(v)); };
    const Caso casos[] = {
        {"acrescentar", [](db::Dataset &) {}, [](db::Dataset &d) { d.append(); }, {{Kind::Inserted, 3}}},
        {"inserir no meio", [](db::Dataset &d) { d.setRecNo(2); }, [](db::Dataset &d) { d.insert(); }, {{Kind::Inserted, 1}}},
        {"valor da linha nova", [](db::Dataset &d) { d.setRecNo(2); d.insert(); }, [&](db::Dataset &d) { nome(d, "x"); },
         {{Kind::Changed, 1}}},
        {"gravar a linha nova", [&](db::Dataset &d) { d.setRecNo(2); d.insert(); d.fieldByName("Codigo").setValue(9); nome(d, "x"); },
         [](db::Dataset &d) { d.post(); }, {{Kind::Changed, 1}}},
        {"desistir da linha nova", [](db::Dataset &d) { d.setRecNo(3); d.insert(); }, [](db::Dataset &d) { d.cancel(); },
         {{Kind::Removed, 2}}},
        {"editar", [](db::Dataset &d) { d.setRecNo(3); }, [](db::Dataset &d) { d.edit(); }, {{Kind::Changed, 2}}},
        {"gravar a edição", [&](db::Dataset &d) { d.setRecNo(3); d.edit(); nome(d, "z"); }, [](db::Dataset &d) { d.post(); },
         {{Kind::Changed, 2}}},
        {"desistir da edição", [&](db::Dataset &d) { d.setRecNo(2); d.edit(); nome(d, "z"); }, [](db::Dataset &d) { d.cancel(); },
         {{Kind::Changed, 1}}},
        {"excluir", [](db::Dataset &d) { d.setRecNo(2); }, [](db::Dataset &d) { d.remove(); }, {{Kind::Removed, 1}}},
        {"rolar", [](db::Dataset &) {}, [](db::Dataset &d) { d.last(); }, {{Kind::Rows, -1}}},
        {"ler de novo", [](db::Dataset &) {}, [](db::Dataset &d) { d.refresh(); }, {{Kind::Rows, -1}}},
        {"ordenar", [](db::Dataset &) {}, [](db::Dataset &d) { d.setSort(QStringLiteral("Nome DESC")); }, {{Kind::Rows, -1}}},
    };
    for (const db::LockType trava : {db::LockType::Optimistic, db::LockType::BatchOptimistic})
        for (const Caso &caso : casos) {
            SCOPED_TRACE(std::string(caso.nome) + (trava == db::LockType::Optimistic ? " (gravada já)" : " (em lote)"));
            empresa->executeNative(QStringLiteral("DELETE FROM Item; INSERT INTO Item VALUES (1, 'a'), (2, 'b'), (3, 'c');"));
            db::Dataset ds(QStringLiteral("qryItem"));
            ds.setConnection(empresa.get());
            ds.setLockType(trava);
            ds.setSql(QStringLiteral("select Codigo, Nome from Item order by Codigo"));
            ds.open();
            db::DataSource fonte(&ds);
            caso.antes(ds);
            std::vector<Told> dados, estados;
            db::SourceListener ouvinte;
            ouvinte.dataChange = [&](db::Field *) { dados.push_back({ds.rowChange().kind, ds.rowChange().row}); };
            ouvinte.stateChange = [&] { estados.push_back({ds.rowChange().kind, ds.rowChange().row}); };
            ouvinte.attach(&fonte);
            caso.acao(ds);
            EXPECT_EQ(dados, caso.dados);
            // a change of state that goes with it tells the same row
            for (const Told &e : estados)
                EXPECT_EQ(e, caso.dados.front());
            EXPECT_EQ(ds.rowChange().kind, Kind::Rows);
        }
}

}
