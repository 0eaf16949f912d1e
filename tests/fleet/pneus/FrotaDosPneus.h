/*
 * Gives tyre tests a small company database to work on and short helpers to query it. SetUp writes
 * the fixed rows and TearDown releases what it created. In between, a test calls Pneu to add
 * tyres, Sql to change rows, and Valor or Contar to read results back. They all go through the
 * shared connection ModuloDados->Empresa, so they need SetUp to have got past its skip.
 */
#pragma once
// A company with a truck (layout 9: DD DE, TDE TDI TEE TEI, STP1 STP2; 6 wheels and 1 spare) at
// PAT of branch 01, with its prefix and a meter, and tyres made on demand in stock.
#include "fleet/Veiculo.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "support/ModuloConectado.h"

class FrotaDosPneus : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        // The skip returns from SetUp here, so no row is written and the test body does not run.
        if (!ModuloDados)
            GTEST_SKIP() << "sem servidor PostgreSQL";
        // Vehicle 1's readings, 1000 on 01/03 and 1500 on 10/03, set the distances tests expect: a
        // tyre mounted at 1000 has run 500 by 12/03.
        for (const char *sql : {
                 "insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('PAT', 'Pátio', '01'), ('OF1', 'Oficina', '01')",
                 "insert into Veículo (Veículo, Descrição, UnidadeMedidor, Local, Situação, Configuração, QtdePneus, QtdeEstepes, Placa) "
                 "values (1, 'Caminhão', 'K', 'PAT', 'Ativo', 9, 6, 1, 'ABC1234'), (2, 'Carreta', 'K', 'OF1', 'Ativo', 32, 0, 0, 'XYZ9876')",
                 "insert into EQUIPSM (Veículo, PREFIXO) values (1, 'CM1'), (2, 'CR2')",
                 "insert into RegMarcV (Veículo, Data, Medidor, Acumulado, Operação, Tabela) values "
                 "(1, '2026-03-01 00:00:00', 1000, 1000, 'Inicial', 'regmarcv'), (1, '2026-03-10 00:00:00', 1500, 1500, 'Leitura', 'regmarcv')",
                 "insert into TIPREF (TIPREF, DESCTIPO) values ('PNE', 'Pneus')",
                 "insert into REF (Numref, Ident, TipRef, MARCA, Modelo, Dimensão, Construção, e_Pneu) values (50, 'Pneu 275/80', 'PNE', 'Pirelli', 'FR85', '275/80', 'Radial', 'S')",
             })
            Sql(QString::fromUtf8(sql));
        CriarModuloVeiculo();
    }
    void TearDown() override
    {
        // googletest calls TearDown even after a skip, so this can run without CriarModuloVeiculo
        // having been called.
        LiberarModuloVeiculo();
        ModuloConectado::TearDown();
    }

    static void Sql(const QString &sql) { ModuloDados->Empresa.execute(sql); }
    static QVariant Valor(const QString &sql)
    {
        db::Dataset d;
        d.setLockType(db::LockType::ReadOnly);
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(sql);
        d.open();
        // No row gives an invalid QVariant, which toInt turns into 0, just like a stored 0.
        return d.isEmpty() ? QVariant() : d.field(0).value();
    }
    // The argument follows "from", so it may carry joins and a where clause.
    static int Contar(const QString &sql) { return Valor(QStringLiteral("select count(*) from ") + sql).toInt(); }
    // A tyre in stock at PAT since 01/03 (its first history row); mounted at `posicao` of
    // vehicle 1 on 02/03 when one is given. Its key.
    static int Pneu(const QString &codigo, const QString &posicao = {}, const QString &estado = QStringLiteral("Novo"))
    {
        Sql(QString::fromUtf8("insert into PNEU (Código, NUMREF, Situação, Estado, LocalDeEstoque) values ('%1', 50, 'Estoque', '%2', 'PAT')")
                .arg(codigo, estado));
        // If a code is used twice, the highest key is taken.
        const int id = Valor(QString::fromUtf8("select max(ID_Pneu) from PNEU where Código = '%1'").arg(codigo)).toInt();
        Sql(QString::fromUtf8("insert into PneuHis (ID_Pneu, Data, Operação, Estado, Acumulado) values (%1, '2026-03-01 00:00:00', 'Estoque', '%2', 0)")
                .arg(id)
                .arg(estado));
        if (!posicao.isEmpty()) {
            // The axle follows the position's prefix: DD gives A, STP1 an empty text, TDE B.
            Sql(QString::fromUtf8("update PNEU set Situação = 'Veículo', Veículo = 1, Posição = '%1', Eixo = '%2' where ID_Pneu = %3")
                    .arg(posicao, posicao.startsWith(u'D') ? QStringLiteral("A") : posicao.startsWith(QLatin1String("ST")) ? QString() : QStringLiteral("B"))
                    .arg(id));
            Sql(QString::fromUtf8("insert into PneuHis (ID_Pneu, Data, Operação, Estado, Veículo, Posição, Medidor, Acumulado) "
                                  "values (%1, '2026-03-02 00:00:00', 'Veículo', '%2', 1, '%3', 1000, 0)")
                    .arg(id)
                    .arg(estado, posicao));
        }
        return id;
    }
};
