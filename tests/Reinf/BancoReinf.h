/*
 * Prepares a test database for tests of Reinf events, on top of the connected module that
 * ModuloConectado opens. SetUp lets the base connect, registers the software house and then runs a
 * fixed list of SQL statements through ModuloDados->Empresa. Tests then take contributor
 * parameters from Parametros and read back what was stored through Coluna, which builds on Valor.
 * The software house is set through a free function, outside the fixture object, so TearDown
 * clears it before the base shuts down.
 */
#pragma once
// A company with an EFD-Reinf head office (branch 01, with branch 02 under the same CNPJ root and
// 03 under another), its contact and responsible person, and the service documents of March
// 2026 with social-security withholding, taken and provided; apuração 1 is March, 2 February.
#include "support/ModuloConectado.h"

#include "Reinf/eventos/Contribuinte.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"

class BancoReinf : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        // A skip or fatal assertion in the base SetUp returns only from that function, so it has
        // to be tested here. Otherwise the statements below would run without a usable connection.
        if (IsSkipped() || HasFatalFailure())
            return;
        reinf::DefinirSoftwareHouse(reinf::SoftwareHouse{QStringLiteral("98765432000110"), QString::fromUtf8("Software Exemplo Ltda"),
                                                         QString::fromUtf8("João Suporte"), QStringLiteral("3130001000"),
                                                         QStringLiteral("suporte@exemplo.com.br")});
        // The statements run in list order, so FILIAL is emptied before its own rows go in. The
        // CGC set first is RaizCNPJ plus ESTAB of branch 01: 12345678 and 000195. VALOR is a unit
        // price: document 10 totals 1000 + 2 × 250 = 1500, and its second item withholds 27.5 on a
        // base of 250, the value of one unit. In document 12, service 21 adds 20 on 100 to 99 on
        // 900, giving 119 on 1000, or 11.9 %. Documents 13, 14, 15 and 32 carry withholding too,
        // so a query that ignores date, CNPJ root or type shows up in the totals.
        for (const char *sql : {
                 "update PEMPRESA set CGC = '12345678000195'",
                 "delete from FILIAL",
                 "insert into FILIAL (FILIAL, DESCFIL, RaizCNPJ, ESTAB, reinf_classTrib, reinf_indEscrituracao, IND_DESONERACAO, "
                 "reinf_Contato, reinf_Responsavel) values ('01', 'Matriz', '12345678', '000195', '99', '1', '0', 900, 901)",
                 "insert into FILIAL (FILIAL, DESCFIL, RaizCNPJ, ESTAB) values ('02', 'Loja', '12345678', '000276'), ('03', 'Outra', '99999999', '000100')",
                 "insert into FILIAL (FILIAL, DESCFIL, ESTAB, reinf_ambiente) values ('04', 'Sem contato', '000357', '1')",
                 "insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('001', 'Sede', '01'), ('002', 'Loja', '02'), ('003', 'Outra', '03')",
                 "insert into CADASTRO (NUMCAD, NOMECAD, CGCCPF, TELEFONE, CELULAR, EMAIL) values "
                 "(900, 'Ana Contato', '11122233344', '3133334444', '31999998888', 'ana@exemplo.com.br'), "
                 "(901, 'José Responsável', '55566677788', '3144445555', NULL, 'jose@exemplo.com.br'), "
                 "(100, 'Prestadora Um', '11111111000191', NULL, NULL, NULL), (101, 'Prestadora CPRB', '22222222000191', NULL, NULL, NULL), "
                 "(200, 'Tomadora', '33333333000191', NULL, NULL, NULL), (201, 'Tomador pessoa', '12345678909', NULL, NULL, NULL)",
                 "insert into FORNEC (FORNECEDOR, OptanteCPRB) values (100, 'N'), (101, 'S')",
                 "insert into REF (Numref, Ident, Tipo, COD_SER_REINF) values (20, 'Limpeza', 'S', '100000001'), (21, 'Vigilância', 'S', '100000002'), "
                 "(22, 'Material', 'G', NULL)",
                 // 10: two service types, one at 15 % (special 4) and one at 11 %; 11: no series, on branch 02 by its place,
                 // with an item without withholding; 12: the CPRB provider, a group at 11,9 %; 13 April, 14 another root,
                 // 15 a purchase
                 "insert into DOCPAG (NUMINT, Tipo, FORNECEDOR, SERDOC, NUMDOC, DATAEMI, LOCAL, FILIAL, TOTITENS) values "
                 "(10, 'Nota de Serviço', 100, '1', 501, '2026-03-05 00:00:00', '001', '01', 1500), "
                 "(11, 'Entrada e Serviço', 100, NULL, 502, '2026-03-20 00:00:00', '002', NULL, 1000), "
                 "(12, 'Nota de Serviço', 101, 'A', 77, '2026-03-10 00:00:00', '001', '01', 1300), "
                 "(13, 'Nota de Serviço', 100, '1', 503, '2026-04-01 00:00:00', '001', '01', 100), "
                 "(14, 'Nota de Serviço', 100, '1', 504, '2026-03-06 00:00:00', '003', '03', 100), "
                 "(15, 'Compra', 100, '1', 505, '2026-03-07 00:00:00', '001', '01', 100)",
                 "insert into DOCPAGIT (NUMINT, NUMREF, QTDE, VALOR, BaseSegSocial, ValorSegSocial) values "
                 "(10, 20, 1, 1000, 1000, 150), (10, 21, 2, 250, 250, 27.5), "
                 "(11, 20, 1, 800, 800, 88), (11, 22, 1, 200, NULL, NULL), "
                 "(12, 20, 1, 300, 300, 33), (12, 21, 1, 100, 100, 20), (12, 21, 1, 900, 900, 99), "
                 "(13, 20, 1, 100, 100, 11), (14, 20, 1, 100, 100, 11), (15, 20, 1, 100, 100, 11)",
                 "insert into DOCREC (NUMINT, Tipo, CLIENTE, SERDOC, NUMDOC, DATAEMI, LOCAL, FILIAL, TOTITENS) values "
                 "(30, 'Nota de Serviço', 200, '1', 900, '2026-03-15 00:00:00', '001', '01', 2000), "
                 "(31, 'Venda e Serviço', 201, NULL, 901, '2026-03-16 00:00:00', '002', '02', 700), "
                 "(32, 'Venda', 200, '1', 902, '2026-03-17 00:00:00', '001', '01', 100)",
                 "insert into DOCRECIT (NUMINT, NUMREF, QTDE, VALOR, BaseSegSocial, ValorSegSocial) values "
                 "(30, 20, 1, 2000, 2000, 220), (31, 21, 1, 500, 500, 55), (31, 22, 1, 200, NULL, NULL), (32, 20, 1, 100, 100, 11)",
                 "insert into [Reinf_Apurações] (Interno, perApur, FILIAL, tpAmb) values (1, '2026-03-01 00:00:00', '01', '2'), "
                 "(2, '2026-02-01 00:00:00', '01', '2')",
             })
            ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    }
    // GoogleTest calls this even when SetUp returned early, so it must work with no rows inserted
    // and no software house registered.
    void TearDown() override
    {
        reinf::DefinirSoftwareHouse(std::nullopt);
        ModuloConectado::TearDown();
    }

    // Returns the first column of the first row as text. No row and a NULL value both give a null
    // QString, so a test cannot tell them apart by the result. isEmpty() is checked first, so
    // field(0) is not read without a row.
    QString Valor(const QString &sql)
    {
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(sql);
        d.open();
        return d.isEmpty() || d.field(0).isNull() ? QString() : d.field(0).asString();
    }
    // The column name goes into the SQL unquoted, so it must be a valid column or expression. The
    // default interno reads the March period; pass 2 for February.
    QString Coluna(const char *coluna, int interno = 1)
    {
        return Valor(QString::fromUtf8("select %1 from [Reinf_Apurações] where Interno = %2").arg(QString::fromUtf8(coluna)).arg(interno));
    }
    // Only the branch varies. The values fill ParametrosDoContribuinte by position, so reordering
    // its fields would break this. The last date equals perApur of period 1, which keeps the
    // parameters in step with the inserted March documents.
    static reinf::ParametrosDoContribuinte Parametros(const QString &filial = QStringLiteral("01"))
    {
        return {filial, QStringLiteral("5.1.0"), QDate(2019, 1, 1), {}, QDate(2026, 3, 1)};
    }
};
