#pragma once
// A services company for the NFS-e tests: its branch in Belo Horizonte, a client whose name holds
// "&" and "<", invoice 123 of two items with the ISS withheld, invoice 124 without items and
// document 125 of another kind.
#include "NFSENacional/servico/FuncoesDoBanco.h"
#include "database/procedures/Numeracao.h"
#include "support/ModuloConectado.h"

namespace testnfse {

class NotaDeServicoNoBanco : public ModuloConectado {
protected:
    void SetUp() override
    {
        // before the session opens, which provides them
        nfsenacional::RegistrarFuncoesDoBancoDaNFSe();
        ModuloConectado::SetUp();
        // the records' keys come from the program's numbering procedures
        database::RegistrarProcedimentosDeNumeracao();
        if (IsSkipped() || HasFatalFailure() || !ModuloDados)
            return;
        for (const char *sql : {
                 "delete from Estados where Estado = 'MG'",
                 "insert into Estados (Estado, Nome) values ('MG', 'Minas Gerais')",
                 "insert into \"Municípios\" (\"CódigoIBGE\", Cidade, UF) values (3106200, 'Belo Horizonte', 'MG')",
             })
            ASSERT_TRUE(ModuloDados->ExecutarSQL(QString::fromUtf8(sql), false, &ModuloDados->Geral)) << sql;
        for (const char *sql : {
                 "delete from FILIAL",
                 "insert into FILIAL (FILIAL, DESCFIL, ESTADO, CIDADE, RaizCNPJ, ESTAB, [InscriçãoMunicipal], AmbienteNFSe, OptanteSimplesNacional) "
                 "values ('01', 'Serviços Silva', 'MG', 'Belo Horizonte', '11222333', '000181', '1234567', '2', 'N')",
                 "insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('001', 'Escritório', '01')",
                 "insert into CADASTRO (NUMCAD, NOMECAD, CGCCPF, ENDERECO, NUMERO, BAIRRO, CIDADE, ESTADO, CEP, EMAIL) values "
                 "(10, 'Silva & Filhos <Serviços> Ltda', '44555666000199', 'Rua dos Carijós', '100', 'Centro', 'Belo Horizonte', 'MG', '30120060', "
                 "'fiscal@silva.com.br')",
                 "insert into REF (NUMREF, IDENT, [ItemListaServiço]) values (501, 'Manutenção de sistemas', '0107'), (502, 'Suporte técnico', '0107')",
                 "insert into DOCREC (NUMINT, Tipo, CLIENTE, LOCAL, DATAEMI, DATAVENC, SERDOC, SITPGTO, VALOR, RetemIss) values "
                 "(123, 'Nota de serviço', 10, '001', '2026-03-10 09:15:00', '2026-04-10 00:00:00', '1', 'P', 1500.75, 'S'), "
                 "(124, 'Nota de Serviço', 10, '001', '2026-03-10 09:15:00', '2026-04-10 00:00:00', '1', 'P', 0, 'N'), "
                 "(125, 'Conhecimento de transporte', 10, '001', '2026-03-10 09:15:00', '2026-04-10 00:00:00', '1', 'P', 0, 'N')",
                 "insert into DOCRECIT (NUMINT, NUMREF, QTDE, VALOR, ISS) values (123, 501, 2, 500.25, 20.01), (123, 502, 1, 500.25, 10.01)",
             })
            ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    }
};

} // namespace testnfse
