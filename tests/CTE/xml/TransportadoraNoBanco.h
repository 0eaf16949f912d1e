/*
 * Builds on the connected-module fixture by filling its two databases with one complete transport
 * case before each test. The shared tables (states, municipalities, country, fiscal code, people)
 * go to the general connection, and the branch, vehicle, carrier and document rows to the
 * company's connection. The rows refer to each other by fixed numbers, which derived tests use to
 * change a single row and read the document again. Changing a value here therefore changes what
 * those tests expect.
 */
#pragma once
// A carrier's company for the CT-e tests: its branch in Belo Horizonte with its insurance and
// RNTRC, the parties, a third party's tractor and its driver, and document 77 with one
// transported NF-e, numbered 123 in series 1, in homologation.
#include "database/procedures/Numeracao.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "support/ModuloConectado.h"

namespace testcte {

class TransportadoraNoBanco : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        // the records' keys come from the program's numbering procedures
        database::RegistrarProcedimentosDeNumeracao();
        // A fatal assertion in the base set-up only returns from that function, so its outcome has
        // to be tested here before ModuloDados is used.
        if (IsSkipped() || HasFatalFailure() || !ModuloDados)
            return;
        // SP and MG are removed before being inserted, so states already in the table cause no
        // duplicate. Person 11 has no street number on purpose: the reading test expects "S/N" for
        // it. The loop stops at the first statement that fails and prints it.
        for (const char *sql : {
                 "delete from Estados where Estado in ('SP', 'MG')",
                 "insert into Estados (Estado, Nome) values ('SP', 'São Paulo'), ('MG', 'Minas Gerais')",
                 "insert into \"Municípios\" (\"CódigoIBGE\", Cidade, UF) values (3550308, 'São Paulo', 'SP'), (3106200, 'Belo Horizonte', 'MG')",
                 "insert into \"País\" (\"Código\", Nome) values (1058, 'Brasil')",
                 "insert into CODFIS (CODFIS, DESCCOD) values ('5353', 'Prestação de serviço de transporte')",
                 "insert into CADASTRO (NUMCAD, NOMECAD, CGCCPF, INSCEST, ENDERECO, NUMERO, BAIRRO, CIDADE, ESTADO, CEP, PAIS, TELEFONE) values "
                 "(10, 'Indústria Alfa & Cia', '44555666000199', '110042490114', 'Avenida Paulista', '1000', 'Bela Vista', 'São Paulo', 'SP', '01310100', 'Brasil', '1133334444'), "
                 "(11, 'José da Silva', '12345678909', null, 'Rua Um', null, 'Jardim', 'São Paulo', 'SP', '04001000', 'Brasil', null), "
                 "(12, 'Locadora Beta Ltda', '99888777000166', '0011223340077', 'Rua Três', '3', 'Centro', 'Belo Horizonte', 'MG', '30120060', 'Brasil', null), "
                 "(13, 'João Motorista', '98765432100', null, 'Rua Quatro', '4', 'Centro', 'Belo Horizonte', 'MG', '30120060', 'Brasil', null)",
             })
            ASSERT_TRUE(ModuloDados->ExecutarSQL(QString::fromUtf8(sql), false, &ModuloDados->Geral)) << sql;
        // The numbers tie the rows together: document 77 names sender 10, recipient 11, vehicle 7
        // and driver 13, and vehicle 7 names owner 12. Freight comes from unit price times weight,
        // 2 x 600 = 1200, which the XML test looks for as 1200.00, while the document's own value
        // is 1500. The tax agrees with its base: 12% of 1500 is 180.
        for (const char *sql : {
                 "delete from FILIAL",
                 "insert into FILIAL (FILIAL, DESCFIL, ESTADO, CIDADE, ENDERECO, NUMERO, BAIRRO, CEP, TELEFONE, INCEST, RaizCNPJ, ESTAB, "
                 "AmbienteNfe20, [TipoImpressãoDanfe], SeguradoraCTE, [ApóliceCTE], RNTRCCTE) values ('01', 'Transportes Silva', 'MG', 'Belo Horizonte', "
                 "'Rua dos Carijós', '100', 'Centro', '30120060', '3132221000', '0623079040081', '11222333', '000181', '2', '1', 'Seguradora Boa Viagem', "
                 "'AP-2024-001', '12345678')",
                 "insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('001', 'Pátio', '01')",
                 "insert into OBSERV (CODOBS, DESCOBS) values (5, 'Transporte conforme contrato')",
                 "insert into [Veículo] ([Veículo], [Descrição], Tipo, Placa, UFPlaca, [Proprietário], Renavam, Tara, CapKg, capM3, tpVeic, tpCar) "
                 "values (7, 'Cavalo mecânico', 'Cav', 'ABC1D23', 'MG', 12, '123456789', 9000, 25000, 90, '1', '02')",
                 "insert into TRANSPORTADORA (Transportadora, RNTRC, tpProp) values (12, '87654321', '0')",
                 "insert into DOCREC (NUMINT, Tipo, CLIENTE, LOCAL, DATAEMI, DATAVENC, CODDOC, SERDOC, NUMDOC, CODFIS, SITPGTO, VALOR, VALORLCTO, "
                 "REMETENTE, DESTINAT, TomadorCTE, LOCCOLETA, UFColeta, LOCENTREGA, UFEntrega, VALUNITRP, PESOLIQ, PEDAGIO, CST_ICMS, BASECALC, ALIQICMS, ICM, "
                 "VALMERCTRP, ProdutoPredominanteCTE, NATUREZA, UnidadeMedidaCTE, ESPECIE, QTDETRP, PrevisaoChegada, [Veículo], CodMotorista, CODOBS) values "
                 "(77, 'Conhecimento de transporte', 10, '001', '2024-01-15 10:20:30', '2024-02-15 00:00:00', 'CTE', '1', 123, '5353', 'P', 1500, 1500, "
                 "10, 11, '0', 'Belo Horizonte', 'MG', 'São Paulo', 'SP', 2, 600, 50, '00', 1500, 12, 180, "
                 "45000, 'Peças automotivas', 'Carga geral', '01', 'Peso bruto', 12000, '2024-01-18 00:00:00', 7, 13, 5)",
                 "insert into docori (NUMINT, ChaveNFE) values (77, '31240144555666000199550010000045671000045678')",
             })
            ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    }

    // Gives the first column of the first row read from the company's connection, or an invalid
    // QVariant when the query returns no row.
    static QVariant Valor(const QString &sql)
    {
        db::Dataset d(QStringLiteral("valor"));
        d.setConnection(&ModuloDados->Empresa);
        d.setLockType(db::LockType::ReadOnly);
        d.setSql(sql);
        d.open();
        return d.eof() ? QVariant() : d.field(0).value();
    }
};


} // namespace testcte
