#pragma once
// A company with a fleet to generate service orders for: branch 01 with its workshop OF1 and
// the yard PAT, branch 02 without a workshop (place X2); model CAT (hour meter) with a stop
// intervention "R" (revision) and a non-stop one "L" (lubrication); machines made on demand
// with their readings. A second workstation has its own login and connection.
#include "fleet/os/GeracaoPreventiva.h"
#include "fleet/os/OrdemDeServico.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "support/ModuloConectado.h"

#include <QCoreApplication>
#include <memory>

class FrotaDaOS : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        if (!ModuloDados)
            GTEST_SKIP() << "sem servidor PostgreSQL";
        for (const char *sql : {
                 "insert into LOCAL (LOCAL, DESCLOC, FILIAL, eOficina) values ('PAT', 'Pátio', '01', 'N'), ('OF1', 'Oficina', '01', 'S'), "
                 "('X2', 'Obra', '02', 'N')",
                 "insert into MODELOSM (CODIGO, DESCRICAO, Ativo, Seqüência, INDICEANT) values ('CAT', 'Carregadeira', 'S', 'Hora', 0)",
                 "insert into IntMan (Ordem, Descrição, Tipo, Compartimento, Parada) values ('R', 'Revisão', 'Revisão', 'N', 'S'), "
                 "('L', 'Lubrificação', 'Lubrificação', 'N', 'N'), ('1', 'Revisão geral', 'Revisão', 'N', 'S')",
                 "insert into TABSER (CODIGO, DESCRICAO, Tipo) values ('RV01', 'Revisão', 'Revisão'), ('LB01', 'Troca de óleo', 'Lubrificação'), "
                 "('LB02', 'Filtro', 'Lubrificação'), ('PR01', 'Análise de vibração', 'Preditiva')",
             })
            Sql(QString::fromUtf8(sql));
    }
    void TearDown() override
    {
        outra.reset();
        const bool noServidor = !bancoPostgres.isEmpty();
        ModuloConectado::TearDown();
        if (noServidor && !login.isEmpty()) {
            db::Connection c(QStringLiteral("limpeza"));
            c.setConnectionString(ServidorPostgres(QStringLiteral("postgres")));
            c.open();
            c.executeNative(QStringLiteral("DROP ROLE IF EXISTS \"%1\"").arg(login));
        }
    }

    static void Sql(const QString &sql) { ModuloDados->Empresa.execute(sql); }
    static QVariant Valor(const QString &sql, db::Connection *c = nullptr)
    {
        db::Dataset d;
        d.setLockType(db::LockType::ReadOnly);
        d.setConnection(c ? c : &ModuloDados->Empresa);
        d.setSql(sql);
        d.open();
        return d.isEmpty() ? QVariant() : d.field(0).value();
    }
    static int Contar(const QString &sql) { return Valor(QStringLiteral("select count(*) from ") + sql).toInt(); }
    // Every row of a statement as text, a line each: two reads compare the rows themselves.
    static QString Linhas(const QString &sql)
    {
        db::Dataset d;
        d.setLockType(db::LockType::ReadOnly);
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(sql);
        d.open();
        QString texto;
        for (d.first(); !d.eof(); d.next()) {
            for (int i = 0; i < d.fieldCount(); ++i)
                texto += d.field(i).asString() + u'|';
            texto += u'\n';
        }
        return texto;
    }

    // A machine of model CAT at `local` with an hour meter and one reading per accumulated value
    // given, a day apart from 01/03/2026.
    static void Maquina(const QString &prefixo, int veiculo, const QList<double> &leituras, const QString &local = QStringLiteral("PAT"))
    {
        Sql(QString::fromUtf8("insert into Veículo (Veículo, Descrição, MODELO, UnidadeMedidor, Local, Situação) values "
                              "(%1, 'Máquina %2', 'CAT', 'H', '%3', 'Ativo')")
                .arg(veiculo)
                .arg(prefixo, local));
        Sql(QStringLiteral("insert into EQUIPSM (Veículo, PREFIXO, MODELO) values (%1, '%2', 'CAT')").arg(veiculo).arg(prefixo));
        int dia = 1;
        for (const double a : leituras)
            Sql(QString::fromUtf8("insert into RegMarcV (Veículo, Data, Medidor, Acumulado, Operação) values (%1, '2026-03-%2 08:00:00', %3, %3, 'Leitura')")
                    .arg(veiculo)
                    .arg(dia++, 2, 10, QLatin1Char('0'))
                    .arg(a));
    }
    // A basic-plan item of CAT; its key.
    static int ItemDoPlano(const QString &interv, const QString &servico, int horas, const QString &primeira = QStringLiteral("null"),
                           const QString &compartimento = QStringLiteral("null"))
    {
        Sql(QStringLiteral("insert into ITPLANOINTERVSM (MODELO, INTERV, COMPARTIMENTO, SERVICO, HORAS, HORAS_PRIMEIRA) values "
                           "('CAT', '%1', %2, '%3', %4, %5)")
                .arg(interv, compartimento, servico)
                .arg(horas)
                .arg(primeira));
        return Valor(QStringLiteral("select max(ID_Item) from ITPLANOINTERVSM")).toInt();
    }
    // An old order of the machine with one service done at `marcacao`.
    static void Realizado(const QString &prefixo, const QString &interv, const QString &servico, int horas, double marcacao)
    {
        Sql(QStringLiteral("insert into OSINTERNASM (CODOS, TIPOOS, TIPOSV, EQUIPAMENTO, DATASOLIC) values ('ANTIGA%1%2', 'M', 'C', '%3', '2026-01-01')")
                .arg(servico)
                .arg(horas)
                .arg(prefixo));
        const int os = Valor(QStringLiteral("select max(NUMOS) from OSINTERNASM")).toInt();
        Sql(QStringLiteral("insert into ITOSINTERNASM (NUMOS, CODSERVICO, TIPO, TIPOITEMOS, HORAS, STATUS, MARCREAL, DATAREAL) values "
                           "(%1, '%2', 'P', '%3', %4, 'R', %5, '2026-02-01')")
                .arg(os)
                .arg(servico, interv)
                .arg(horas)
                .arg(marcacao));
    }

    // A second workstation: its own login and its own connection to the company.
    db::Connection &OutraEstacao()
    {
        login = QStringLiteral("estacao_os_%1").arg(QCoreApplication::applicationPid());
        const QString senha = ModuloDados->CriarLogin(login, QStringLiteral("0utr@Estacao"));
        ModuloDados->ConcederAcessoBanco(login);
        QString conexao = ModuloDados->Empresa.connectionString();
        DefinirValorConexao(conexao, QStringLiteral("User ID"), login);
        DefinirValorConexao(conexao, QStringLiteral("Password"), senha);
        outra = std::make_unique<db::Connection>(QStringLiteral("OutraEstacao"));
        outra->setConnectionString(conexao);
        outra->open();
        return *outra;
    }

    std::unique_ptr<db::Connection> outra;
    QString login;
};
