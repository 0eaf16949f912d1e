// A transport document of a real company read into the builder's rows: the text it gives is
// valid against the schema and carries the document's own data (parties, amounts, vehicle and
// owner, transported NF-e, due dates). Both engines.
#include "CTE/xml/EsquemaCTe.h"
#include "CTE/xml/LeituraCTe.h"
#include "platform/db/Connection.h"
#include "support/ModuloConectado.h"

namespace {

class LeituraCTe : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        if (IsSkipped() || HasFatalFailure() || !ModuloDados)
            return;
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
};

TEST_F(LeituraCTe, DocumentoDoBancoDaUmTextoValido)
{
    const auto documento = cte::LerDocumentoCTe(ModuloDados->Empresa, 77, 0, QStringLiteral("1"));
    ASSERT_TRUE(documento.Movimento.has_value());
    const auto r = cte::MontarXmlCTe(documento, {QStringLiteral("1"), QStringLiteral("12345678")});
    ASSERT_TRUE(r.Ok()) << r.Recusa.toStdString();
    EXPECT_EQ(cte::ValidarCTe(r.Texto).join(u'\n').toStdString(), "") << r.Texto.toStdString();
    EXPECT_EQ(r.Chave.Chave, QStringLiteral("31240111222333000181570010000001231123456789"));
    const QString t = QString::fromUtf8(r.Texto);
    for (const char *trecho : {"<xNome>CT-E EMITIDO EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL</xNome>", "<CPF>12345678909</CPF>",
                               "<nro>S/N</nro>", "<vComp>1200.00</vComp>", "<cMunIni>3106200</cMunIni>", "<cMunFim>3550308</cMunFim>",
                               "<tpRod>03</tpRod>", "<CNPJ>99888777000166</CNPJ>", "<RNTRC>87654321</RNTRC>", "<tara>9000</tara>",
                               "<infAdFisco>Transporte conforme contrato</infAdFisco>", "<nDup>1231</nDup>", "<dPrev>2024-01-18</dPrev>",
                               "<chave>31240144555666000199550010000045671000045678</chave>"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(trecho))) << trecho;
    // no place, branch or CFOP: no row, and nothing built
    ModuloDados->Empresa.execute(QStringLiteral("update DOCREC set CODFIS = null where NUMINT = 77"));
    EXPECT_FALSE(cte::LerDocumentoCTe(ModuloDados->Empresa, 77, 0, QStringLiteral("1")).Movimento.has_value());
}

} // namespace
