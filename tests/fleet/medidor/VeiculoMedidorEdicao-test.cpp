// The repair of a vehicle's meter history on a real company database (SQLite, and PostgreSQL in
// the _postgres run).
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "fleet/medidor/VeiculoMedidorEdicao.h"
#include "mainwindow/servicos/JanelaPrincipal.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/ui/DatasetModel.h"
#include "support/ModuloConectado.h"

#include <QComboBox>

#include <gtest/gtest.h>

namespace {

// Exercises the repair window for meter history on a seeded database, checking both what it shows
// and what reaches the tables. Changes posted to the window's datasets stay pending until Gravar
// writes them with their log lines in one transaction, or Desfazer drops them and reads the rows
// again. Tests take the keys from the database, change rows through Alterar, save, and read the
// result back with queries of their own. The right to change anything comes from a main window the
// fixture installs, so it has to be in place before a test opens the repair window.
const QColor kAzulCeu(0xA6, 0xCA, 0xF0);

// A main window whose rights are a plain list, looked up at each call to ItemLiberado, so a test
// can grant or withdraw an item at any moment by changing liberados.
class Operador : public TJanelaPrincipal {
public:
    QStringList liberados;
    bool ItemLiberado(const QString &nome) const override { return liberados.contains(nome); }
    QString ObterSistemaSelecionado() const override { return QStringLiteral("MT"); }
    void SelecionarSistemaPorCodigo(const QString &) override {}
    bool ManutencaoIntegrada() const override { return true; }
};

class ManutencaoDeMarcacoes : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        if (!ModuloDados)
            GTEST_SKIP() << "sem servidor PostgreSQL";
        // vehicle 1: an initial marking, two exchanges (one typed in lower case) and a reading;
        // vehicle 2 has a reading only; one meter record belongs to no vehicle
        Executar("insert into Veículo (Veículo, Descrição, UnidadeMedidor) values (1, 'Caminhão', 'K'), (2, 'Trator', 'H')");
        Executar("insert into EQUIPSM (Veículo, PREFIXO) values (1, 'CM-01')");
        // Each meter record goes in just before the marking that belongs to it, because Marcar
        // links to the highest Id_TrocaMarcador at that moment. Moving one of these lines would
        // tie a marking to another meter.
        Executar("insert into TROCAMARCADOR (CapacidadeMedidor) values (999999)");
        Marcar(1, "2024-01-01", 0, 0, "Marcação inicial", "TROCAMARCADOR");
        Marcar(1, "2024-02-01", 120, 120, "Leitura", "REGMARCV");
        Executar("insert into TROCAMARCADOR (MARCANT, CapacidadeMedidor) values (150, 99999)");
        Marcar(1, "2024-03-01", 0, 150, "Troca de medidor", "TROCAMARCADOR");
        Executar("insert into TROCAMARCADOR (MARCANT, CapacidadeMedidor) values (90, 99999)");
        // The lower-case table name is stored as typed, yet the marking still gets its meter's
        // key, since Marcar compares in upper case.
        Marcar(1, "2024-04-01", 5, 240, "Troca de medidor", "trocamarcador");
        Marcar(2, "2024-01-15", 300, 300, "Leitura", "REGMARCV");
        // Inserted after the last marking, so no reading points at it. It is the free record, with
        // the highest key, which the tests find with max(Id_TrocaMarcador).
        Executar("insert into TROCAMARCADOR (CapacidadeMedidor) values (5000)");
        // The pointer is to a member of the fixture, so TearDown sets it back to null before the
        // fixture is destroyed.
        DefinirJanelaPrincipal(&operador);
        operador.liberados = {QStringLiteral("imcEquipamentoMedidor")};
    }
    void TearDown() override
    {
        DefinirJanelaPrincipal(nullptr);
        ModuloConectado::TearDown();
    }
    void Executar(const char *sql) { ModuloDados->Empresa.execute(QString::fromUtf8(sql)); }
    // Inserts one marking. For a meter table the key is t.m, the newest meter record; for other
    // tables it is null. The aggregate subquery yields exactly one row even from an empty table,
    // so one marking is inserted in either case.
    void Marcar(int veiculo, const char *data, double medidor, double acumulado, const char *operacao, const char *tabela)
    {
        const QString id = QString::fromLatin1(tabela).toUpper() == u"TROCAMARCADOR" ? QStringLiteral("t.m") : QStringLiteral("null");
        ModuloDados->Empresa.execute(QString::fromUtf8("insert into RegMarcV (Veículo, Data, Medidor, Acumulado, Operação, Tabela, Id_Tabela) "
                                                       "select %1, '%2', %3, %4, '%5', '%6', %7 from (select max(Id_TrocaMarcador) as m from TROCAMARCADOR) t")
                                         .arg(veiculo)
                                         .arg(QString::fromLatin1(data))
                                         .arg(medidor)
                                         .arg(acumulado)
                                         .arg(QString::fromUtf8(operacao), QString::fromLatin1(tabela), id));
    }
    // Reads through a dataset of its own, so it sees what the database holds and not what is
    // pending in the window. A null column and a missing row both give isNull().
    QVariant Valor(const QString &sql)
    {
        db::Dataset d;
        d.setLockType(db::LockType::ReadOnly);
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(sql);
        d.open();
        return d.isEmpty() ? QVariant() : d.field(0).value();
    }
    // The row colours from top to bottom as the grid shows them; an invalid QColor() stands for a
    // row with no colour of its own.
    static QList<QColor> Cores(TGradeEdicao *grade)
    {
        QList<QColor> cores;
        for (int linha = 0; linha < grade->model()->rowCount(); ++linha)
            cores << grade->CorDaCelula(linha, nullptr, false);
        return cores;
    }
    // A failed ASSERT leaves this helper and marks the test as failed, but the test itself goes on
    // to its next line.
    static void Posicionar(TVeiculoMedidorEdicao &j, int veiculo)
    {
        ASSERT_TRUE(j.qryVeiculo.locate(QString::fromUtf8("Veículo"), veiculo));
    }
    // Changes one field of the row with the given key. If the key is not found the ASSERT returns
    // before edit(), so another row is not changed by mistake. On the window's datasets the post
    // leaves the change pending until Gravar.
    static void Alterar(db::Dataset &d, const char *chave, int id, const char *campo, const QVariant &valor)
    {
        ASSERT_TRUE(d.locate(QString::fromLatin1(chave), id));
        d.edit();
        d.fieldByName(QString::fromUtf8(campo)).setValue(valor);
        d.post();
    }
    // Gives 0 when the query finds no row.
    int Id(const char *sql) { return Valor(QString::fromUtf8(sql)).toInt(); }
    Operador operador;
};

// The rows the exchanges wrote are sky blue whatever the case of Tabela; the vehicle's meter
// records sky blue, those of no vehicle red after them.
TEST_F(ManutencaoDeMarcacoes, CoresPelaOrigem)
{
    TVeiculoMedidorEdicao j;
    Posicionar(j, 1);
    EXPECT_EQ(j.qryRegMarcV.recordCount(), 4);
    const QList<QColor> leituras = Cores(j.grdRegMarcV);
    EXPECT_EQ(leituras.count(kAzulCeu), 3);
    // From the top: 240 is the exchange typed in lower case, 150 the other exchange, 120 the plain
    // reading with no colour, and 0 the initial marking, blue because it too points at a meter
    // record.
    EXPECT_EQ(leituras, (QList<QColor>{kAzulCeu, kAzulCeu, QColor(), kAzulCeu})) << "ordered by accumulated value, highest first";
    // Three records are tied to the vehicle's markings; the free one of capacity 5000 comes last.
    EXPECT_EQ(Cores(j.grdTrocaMarcador), (QList<QColor>{kAzulCeu, kAzulCeu, kAzulCeu, QColor(Qt::red)}));

    // the other vehicle has no meter record of its own: only the free one, in red
    Posicionar(j, 2);
    EXPECT_EQ(Cores(j.grdRegMarcV), QList<QColor>{QColor()});
    EXPECT_EQ(Cores(j.grdTrocaMarcador), QList<QColor>{QColor(Qt::red)});

    // Case and surrounding spaces do not count in the table name; an empty name or another table
    // does not give sky blue.
    for (const auto &[tabela, azul] : {std::pair{"TROCAMARCADOR", true}, std::pair{"trocamarcador", true}, std::pair{" TrocaMarcador ", true},
                                       std::pair{"REGMARCV", false}, std::pair{"", false}})
        EXPECT_EQ(TVeiculoMedidorEdicao::CorDaMarcacao(QString::fromLatin1(tabela)) == kAzulCeu, azul) << tabela;
}

TEST_F(ManutencaoDeMarcacoes, SemODireitoNadaEAlterado)
{
    operador.liberados.clear();
    TVeiculoMedidorEdicao j(nullptr, QStringLiteral("imcEquipamentoMedidor"));
    Posicionar(j, 1);
    const int leitura = Id("select Id_RegMarcV from RegMarcV where Operação = 'Leitura' and Veículo = 1");
    // The cursor is put on an existing row so that edit() has something to open and the refusal
    // can come from the missing right alone.
    ASSERT_TRUE(j.qryRegMarcV.locate(QStringLiteral("Id_RegMarcV"), leitura));
    // Each way in is refused by itself: editing, adding, deleting, and saving even with nothing
    // pending. An exception of a type other than EErro is not caught here and fails the test.
    for (const auto &tentar : std::initializer_list<std::function<void()>>{[&] { j.qryRegMarcV.edit(); }, [&] { j.qryRegMarcV.append(); },
                                                                             [&] { j.qryTrocaMarcador.remove(); }, [&] { j.Gravar(); }}) {
        try {
            tentar();
            ADD_FAILURE() << "refused without the right";
        } catch (const EErro &e) {
            EXPECT_EQ(QString::fromUtf8(e.what()), QString::fromUtf8("O operador não tem direito de alterar as marcações de medidor"));
        }
    }
    // the other item's right is not this one's
    operador.liberados = {QStringLiteral("imtVeiculoMedidor")};
    EXPECT_THROW(j.qryRegMarcV.edit(), EErro);
    EXPECT_FALSE(j.AlteracoesPendentes());
}

// Every row changed, added or deleted is written with one log line of its own, in one
// transaction; the meter records' groups follow what the readings point to afterwards.
TEST_F(ManutencaoDeMarcacoes, GravacaoComRegistroPorLinha)
{
    TVeiculoMedidorEdicao j;
    Posicionar(j, 1);
    const int leitura = Id("select Id_RegMarcV from RegMarcV where Operação = 'Leitura' and Veículo = 1");
    // The free record, since SetUp inserts it last.
    const int livre = Id("select max(Id_TrocaMarcador) from TROCAMARCADOR");
    const int segunda = Id("select Id_TrocaMarcador from TROCAMARCADOR where MARCANT = 150");
    Alterar(j.qryRegMarcV, "Id_RegMarcV", leitura, "Medidor", 125.5);
    // An empty QVariant clears the field, which has to reach the database as null and not as 0.
    Alterar(j.qryTrocaMarcador, "Id_TrocaMarcador", segunda, "MARCANT", QVariant());
    // the free meter record given to the vehicle by a new reading
    j.qryRegMarcV.append();
    // Id_Tabela is what gives the free record to the vehicle: ownership is read from the markings,
    // and the meter record itself is not touched.
    for (const auto &[campo, valor] : {std::pair{"Data", QVariant(QDateTime(QDate(2024, 5, 1), QTime(0, 0)))}, std::pair{"Medidor", QVariant(0)},
                                       std::pair{"Acumulado", QVariant(260)}, std::pair{"Operação", QVariant(QStringLiteral("Troca de medidor"))},
                                       std::pair{"Tabela", QVariant(QStringLiteral("TROCAMARCADOR"))}, std::pair{"Id_Tabela", QVariant(livre)}})
        j.qryRegMarcV.fieldByName(QString::fromUtf8(campo)).setValue(valor);
    j.qryRegMarcV.post();
    j.edtUnidadedomedidor->setCurrentIndex(j.edtUnidadedomedidor->findText(QStringLiteral("sem medidor")));
    // Setting the index from code does not emit activated, which Qt keeps for a choice made by the
    // user, so the signal is sent by hand for the window to take the new unit.
    emit j.edtUnidadedomedidor->activated(j.edtUnidadedomedidor->currentIndex());
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from RegMov")).toInt(), 0) << "nothing is written before Gravar";
    EXPECT_TRUE(j.AlteracoesPendentes());

    j.Gravar();
    EXPECT_FALSE(j.AlteracoesPendentes());
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select Medidor from RegMarcV where Id_RegMarcV = %1").arg(leitura)).toDouble(), 125.5);
    // Read together with the four log lines below, this shows that the cleared value was written.
    EXPECT_TRUE(Valor(QStringLiteral("select MARCANT from TROCAMARCADOR where Id_TrocaMarcador = %1").arg(segunda)).isNull());
    EXPECT_EQ(Valor(QString::fromUtf8("select UnidadeMedidor from Veículo where Veículo = 1")).toString(), QStringLiteral("S"));
    EXPECT_EQ(Valor(QString::fromUtf8("select count(*) from RegMarcV where Veículo = 1 and Id_Tabela = %1").arg(livre)).toInt(), 1);
    // Four lines: the changed reading, the cleared meter record, the added reading and the
    // vehicle's unit.
    EXPECT_EQ(Valor(QString::fromUtf8("select count(*) from RegMov where Tipo = 'Manutenção de marcações'")).toInt(), 4);
    // The key singles out the changed reading, because the added one is logged under RegMarcV as
    // well. In '%%2%' the outer percent signs are SQL wildcards around the placeholder %2.
    for (const auto &[tabela, texto] : {std::pair{"RegMarcV", QStringLiteral("Id_RegMarcV=%1").arg(leitura)},
                                        std::pair{"TROCAMARCADOR", QStringLiteral("MARCANT=")},
                                        std::pair{"Veículo", QStringLiteral("UnidadeMedidor=K => S")}})
        EXPECT_EQ(Valor(QString::fromUtf8("select count(*) from RegMov where Tabela = '%1' and Complemento like '%%2%'")
                            .arg(QString::fromUtf8(tabela), texto))
                      .toInt(),
                  1)
            << tabela;
    EXPECT_EQ(Cores(j.grdTrocaMarcador), (QList<QColor>{kAzulCeu, kAzulCeu, kAzulCeu, kAzulCeu})) << "the free record now is the vehicle's";

    // a deletion is logged with what the row held
    const int inicial = Id("select min(Id_RegMarcV) from RegMarcV");
    ASSERT_TRUE(j.qryRegMarcV.locate(QStringLiteral("Id_RegMarcV"), inicial));
    j.qryRegMarcV.remove();
    j.Gravar();
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from RegMarcV where Id_RegMarcV = %1").arg(inicial)).toInt(), 0);
    EXPECT_EQ(Valor(QString::fromUtf8("select count(*) from RegMov where Complemento like 'Exclusão%Id_RegMarcV=%1%'").arg(inicial)).toInt(), 1);
}

// A refusal after the first row is written takes the whole repair back, the log with it; what
// was typed stays on screen to be undone.
TEST_F(ManutencaoDeMarcacoes, OutraEstacaoAlterouUmaDasLinhas)
{
    TVeiculoMedidorEdicao j;
    Posicionar(j, 1);
    const int leitura = Id("select Id_RegMarcV from RegMarcV where Operação = 'Leitura' and Veículo = 1");
    const int segunda = Id("select Id_TrocaMarcador from TROCAMARCADOR where MARCANT = 150");
    // The reading is changed as well, so that there is a valid row to take back when the meter
    // record is refused.
    Alterar(j.qryRegMarcV, "Id_RegMarcV", leitura, "Medidor", 130);
    Alterar(j.qryTrocaMarcador, "Id_TrocaMarcador", segunda, "MARCANT", 155);
    // Plays the other workstation: the record the window read as 150 now holds 151, so the value
    // it was read with no longer matches.
    Executar("update TROCAMARCADOR set MARCANT = 151 where MARCANT = 150");
    try {
        j.Gravar();
        ADD_FAILURE() << "the changed row is not overwritten";
    } catch (const EErro &e) {
        EXPECT_EQ(QString::fromUtf8(e.what()),
                  QString::fromUtf8("As marcações do veículo 1 foram alteradas por outra estação depois de lidas; nada foi gravado. "
                                    "Desfaça as alterações para ler os registros de novo."));
    }
    // The reading is back at 120, not 130, and the meter record keeps the other station's 151, not
    // 155.
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select Medidor from RegMarcV where Id_RegMarcV = %1").arg(leitura)).toDouble(), 120);
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select MARCANT from TROCAMARCADOR where Id_TrocaMarcador = %1").arg(segunda)).toDouble(), 151);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from RegMov")).toInt(), 0);
    EXPECT_TRUE(j.AlteracoesPendentes());
    ASSERT_TRUE(j.qryRegMarcV.locate(QStringLiteral("Id_RegMarcV"), leitura));
    EXPECT_DOUBLE_EQ(j.qryRegMarcV.fieldByName(QStringLiteral("Medidor")).asFloat(), 130);

    // undone, the rows are read again and a new repair goes through
    j.Desfazer();
    EXPECT_FALSE(j.AlteracoesPendentes());
    // After the undo the window holds 151, so the same change to 155 now starts from the current
    // value and is accepted.
    Alterar(j.qryTrocaMarcador, "Id_TrocaMarcador", segunda, "MARCANT", 155);
    j.Gravar();
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select MARCANT from TROCAMARCADOR where Id_TrocaMarcador = %1").arg(segunda)).toDouble(), 155);
    // One line from the second save; the refused one left none.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from RegMov")).toInt(), 1);
}

// A failure after the first row is written, at a meter record or at the log, takes the whole
// repair back: readings, meter records, the unit and the log read as before.
TEST_F(ManutencaoDeMarcacoes, FalhaDepoisDaPrimeiraLinhaNadaGrava)
{
    // One place where the save is made to fail, with the trigger for each database. The table name
    // also serves to drop the trigger on PostgreSQL.
    struct Caso {
        const char *onde; // the table whose write fails
        const char *sqlite, *postgres;
    };
    // The first case breaks the save at a meter record, the second at the log. PostgreSQL folds
    // unquoted names to lower case, so the mixed-case tables are quoted there.
    for (const Caso &c : {Caso{"TROCAMARCADOR", "create trigger falha before update on TROCAMARCADOR begin select raise(abort, 'falha injetada'); end",
                               "create trigger falha before update on \"TROCAMARCADOR\" for each row execute function falha()"},
                          Caso{"RegMov", "create trigger falha before insert on RegMov begin select raise(abort, 'falha injetada'); end",
                               "create trigger falha before insert on \"RegMov\" for each row execute function falha()"}}) {
        SCOPED_TRACE(c.onde);
        if (NoPostgres()) {
            // A PostgreSQL trigger needs a function to call. "create or replace" lets the second
            // case define it again without an error.
            ModuloDados->Empresa.executeNative(QStringLiteral("create or replace function falha() returns trigger language plpgsql as $$ begin "
                                                              "raise exception 'falha injetada'; end $$"));
            ModuloDados->Empresa.executeNative(QString::fromLatin1(c.postgres));
        } else {
            ModuloDados->Empresa.executeNative(QString::fromLatin1(c.sqlite));
        }
        const QString antes = Valor(QString::fromUtf8("select Medidor from RegMarcV where Operação = 'Leitura' and Veículo = 1")).toString();
        {
            TVeiculoMedidorEdicao j;
            Posicionar(j, 1);
            const int leitura = Id("select Id_RegMarcV from RegMarcV where Operação = 'Leitura' and Veículo = 1");
            const int segunda = Id("select Id_TrocaMarcador from TROCAMARCADOR where MARCANT = 150");
            Alterar(j.qryRegMarcV, "Id_RegMarcV", leitura, "Medidor", 133);
            Alterar(j.qryTrocaMarcador, "Id_TrocaMarcador", segunda, "MARCANT", 157);
            j.edtUnidadedomedidor->setCurrentIndex(j.edtUnidadedomedidor->findText(QStringLiteral("hora")));
            emit j.edtUnidadedomedidor->activated(j.edtUnidadedomedidor->currentIndex());
            // The error starts in the database, so its type is left open; what counts is that it
            // gets out of Gravar and the changes stay pending.
            EXPECT_ANY_THROW(j.Gravar());
            EXPECT_TRUE(j.AlteracoesPendentes()) << "what was typed stays to be saved again or undone";
        }
        EXPECT_EQ(Valor(QString::fromUtf8("select Medidor from RegMarcV where Operação = 'Leitura' and Veículo = 1")).toString(), antes);
        // Still one record with 150, so the 157 did not stay.
        EXPECT_EQ(Valor(QStringLiteral("select count(*) from TROCAMARCADOR where MARCANT = 150")).toInt(), 1);
        EXPECT_EQ(Valor(QString::fromUtf8("select UnidadeMedidor from Veículo where Veículo = 1")).toString(), QStringLiteral("K"));
        EXPECT_EQ(Valor(QStringLiteral("select count(*) from RegMov")).toInt(), 0);
        // Both cases use the name falha, so the trigger has to go before the next one is created.
        // PostgreSQL wants the table in the drop; SQLite takes the trigger's name alone.
        ModuloDados->Empresa.executeNative(NoPostgres() ? QStringLiteral("drop trigger falha on \"%1\"").arg(QString::fromLatin1(c.onde))
                                                        : QStringLiteral("drop trigger falha"));
    }
}

// Two workstations repair one vehicle: the first one's save goes through, the second is told
// the rows changed and writes nothing over them.
TEST_F(ManutencaoDeMarcacoes, DuasEstacoesNoMesmoVeiculo)
{
    TVeiculoMedidorEdicao primeira, segunda;
    // Both windows read the vehicle before either saves, so both start from 120 for the same
    // reading.
    Posicionar(primeira, 1);
    Posicionar(segunda, 1);
    const int leitura = Id("select Id_RegMarcV from RegMarcV where Operação = 'Leitura' and Veículo = 1");
    Alterar(primeira.qryRegMarcV, "Id_RegMarcV", leitura, "Medidor", 121);
    Alterar(segunda.qryRegMarcV, "Id_RegMarcV", leitura, "Medidor", 122);
    primeira.Gravar();
    try {
        // The second window still expects 120 and finds the 121 of the first, so its 122 is
        // refused.
        segunda.Gravar();
        ADD_FAILURE() << "the second save overwrote the first";
    } catch (const EErro &e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(QString::fromUtf8("As marcações do veículo 1 foram alteradas por outra estação")))
            << e.what();
    }
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select Medidor from RegMarcV where Id_RegMarcV = %1").arg(leitura)).toDouble(), 121);
    // The one log line is the first window's.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from RegMov")).toInt(), 1);
    // read again, the second sees the first one's value
    segunda.Desfazer();
    ASSERT_TRUE(segunda.qryRegMarcV.locate(QStringLiteral("Id_RegMarcV"), leitura));
    EXPECT_DOUBLE_EQ(segunda.qryRegMarcV.fieldByName(QStringLiteral("Medidor")).asFloat(), 121);
}

// A meter record added belongs to no vehicle: after the save the cursor is on the first red
// row, the new record, the highest key of those of no vehicle.
TEST_F(ManutencaoDeMarcacoes, NovoMedidorFicaNaPrimeiraLinhaVermelha)
{
    TVeiculoMedidorEdicao j;
    Posicionar(j, 1);
    j.qryTrocaMarcador.append();
    // Just the capacity is filled in; the removed reading is left alone and has to be stored as
    // null.
    j.qryTrocaMarcador.fieldByName(QStringLiteral("CapacidadeMedidor")).setValue(77777);
    j.qryTrocaMarcador.post();
    j.Gravar();
    const int novo = Id("select max(Id_TrocaMarcador) from TROCAMARCADOR");
    // The free record from SetUp is red too, so there are two red rows. The higher key comes
    // first, and the cursor has to be on it without a locate by the test.
    EXPECT_EQ(j.qryTrocaMarcador.fieldByName(QStringLiteral("Id_TrocaMarcador")).value().toInt(), novo);
    EXPECT_EQ(j.CorDaLinhaDoMedidor(novo), QColor(Qt::red));
    EXPECT_TRUE(Valor(QStringLiteral("select MARCANT from TROCAMARCADOR where Id_TrocaMarcador = %1").arg(novo)).isNull());
    // The pattern stops at "Inclus", before the accented letter of the word.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from RegMov where Tabela = 'TROCAMARCADOR' and Complemento like 'Inclus%'")).toInt(), 1);
}

}
