/*
 * Gives the CT-e tests one complete document in memory, so that no database is needed. Documento
 * copies the base columns, lays a case's changes over them in order and turns the result into the
 * main row, then adds fixed rows for the notes and the instalments. Toma4 is a ready list of such
 * changes and can be extended with more. The golden files and the literals in the tests, the
 * access key among them, depend on these values, so a change to the base has to be carried over to
 * them.
 */
#pragma once
// A transport document's rows as the document query gives them: a road CT-e from Belo Horizonte
// to São Paulo with two transported NF-e, a third-party vehicle, dangerous goods and two
// instalments; each case changes a few columns of it.
#include "CTE/xml/ConstrutorCTe.h"

#include <QString>
#include <utility>
#include <vector>

namespace testcte {

using Colunas = std::vector<std::pair<const char *, QString>>;

// Turns a list of columns into a row. A null QString becomes a null QVariant, as a database NULL
// would, while an empty one stays an empty text: xCpldest is null and xCplRem is empty, so both
// kinds occur. Names are read as UTF-8 because one of them, tpProprietário, has an accent.
inline nfe::Registro Linha(const Colunas &colunas)
{
    nfe::Registro r;
    for (const auto &[nome, valor] : colunas)
        r.Definir(QString::fromUtf8(nome), valor.isNull() ? QVariant() : QVariant(valor));
    return r;
}

// The amounts agree with each other: 1200.00 of freight, 50.00 of toll and 250.00 of other charges
// make the 1500.00 of vTPrest, and 12% of that is the 180.00 of vICMS. The & and the < > in the
// names are there to be escaped. Columns of the consignee are missing altogether, not null, which
// is what the refusal of taker 4 relies on.
inline Colunas MovimentoBase()
{
    return {
        {"Ano", "24"}, {"Mes", "01"}, {"SerieChave", "001"}, {"Numero", "000000123"}, {"cUF", "31"},
        {"CNPJ", "11222333000181"}, {"CFOP", "5353"}, {"natOp", "Prestação de serviço de transporte"}, {"forPag", "1"},
        {"serie", "1"}, {"nCT", "123"}, {"dhEmi", "2024-01-15T10:20:30"}, {"tpImp", "1"}, {"tpAmb", "1"},
        {"cMunEnv", "3106200"}, {"xMunEnv", "Belo Horizonte"}, {"UFEnv", "MG"}, {"cMunIni", "3106200"},
        {"xMunIni", "Belo Horizonte"}, {"UFIni", "MG"}, {"cMunFim", "3550308"}, {"xMunFim", "São Paulo"}, {"UFFim", "SP"},
        {"toma", "0"},
        {"IE", "0623079040081"}, {"xNome", "Transportes Silva & Filhos Ltda"}, {"xLgr", "Rua dos Carijós"}, {"nro", "100"},
        {"xcpl", "Sala 2"}, {"xBairro", "Centro"}, {"cMun", "3106200"}, {"xMun", "Belo Horizonte"}, {"CEP", "30120060"},
        {"UF", "MG"}, {"fone", "3132221000"},
        {"CNPJRem", "44555666000199"}, {"IERem", "110042490114"}, {"xNomeRem", "Indústria <Alfa> S.A."}, {"xFantRem", "Alfa"},
        {"foneRem", "1133334444"}, {"xLgrRem", "Avenida Paulista"}, {"nroRem", "1000"}, {"xCplRem", ""},
        {"xBairroRem", "Bela Vista"}, {"cMunRem", "3550308"}, {"xMunRem", "São Paulo"}, {"CEPRem", "01310100"},
        {"UFRem", "SP"}, {"cPaisRem", "1058"}, {"xPaisRem", "Brasil"}, {"emailRem", "fiscal@alfa.com.br"},
        {"CNPJdest", "12345678909"}, {"IEdest", "ISENTO"}, {"xNomedest", "José da Silva"}, {"fonedest", QString()},
        {"xLgrdest", "Rua Um"}, {"nrodest", "S/N"}, {"xCpldest", QString()}, {"xBairrodest", "Jardim"},
        {"cMundest", "3550308"}, {"xMundest", "São Paulo"}, {"CEPdest", "04001000"}, {"UFdest", "SP"},
        {"cPaisdest", "1058"}, {"xPaisdest", "Brasil"}, {"emaildest", QString()},
        {"vTPrest", "1500.00"}, {"vRec", "1500.00"}, {"Frete", "1200.00"}, {"Pedagio", "50.00"}, {"Seguro", "0.00"},
        {"Outros", "250.00"}, {"CST", "00"}, {"vBC", "1500.00"}, {"pICMS", "12.00"}, {"vICMS", "180.00"},
        {"pRedBC", QString()}, {"vBCSTRet", "1500.00"}, {"vICMSSTRet", "180.00"}, {"pICMSSTRet", "12.00"},
        {"vCred", "0.00"}, {"infAdFisco", QString()},
        {"vCarga", "45000.00"}, {"proPred", "Peças automotivas"}, {"xOutCat", "Carga geral"}, {"cUnid", "01"},
        {"tpMed", "Peso bruto"}, {"qCarga", "12000.0000"}, {"NUMINT", "77"}, {"xSeg", "Seguradora Boa Viagem"},
        {"nApol", "AP-2024-001"}, {"RNTRC", "12345678"}, {"dPrev", "2024-01-18"}, {"cInt", "CAM01"},
        {"RENAVAM", "123456789"}, {"Placa", "ABC1D23"}, {"Tara", "9000"}, {"capKG", "25000"}, {"capM3", "90"},
        {"tpVeic", "1"}, {"tpCar", "02"}, {"UFVeic", "MG"}, {"tpProp", "T"}, {"TipoVeiculo", "Cav"},
        {"CPFProp", QString()}, {"CNPJProp", "99888777000166"}, {"RNTRCProp", "87654321"},
        {"xNomeProp", "Locadora de Veículos Beta Ltda"}, {"IEProp", "0011223340077"}, {"UFProp", "MG"},
        {"tpProprietário", "0"}, {"xNomeMoto", "João Motorista"}, {"CPFMoto", "98765432100"},
        {"nONU", "1203"}, {"xNomeAE", "GASOLINA"}, {"xClaRisco", "3"}, {"qTotProd", "500 L"}, {"Sitpgto", "P"},
    };
}

// Column names are compared exactly, case included, so a misspelt name is not reported: it adds a
// new column and leaves the intended one as it was. When a name occurs twice in the changes, the
// last value stands.
inline cte::DocumentoCTe Documento(const Colunas &mudancas = {})
{
    Colunas c = MovimentoBase();
    for (const auto &[nome, valor] : mudancas) {
        bool achou = false;
        for (auto &[n, v] : c)
            if (QString::fromUtf8(n) == QString::fromUtf8(nome)) {
                v = valor;
                achou = true;
            }
        // A column the base lacks is added, as happens with those of the consignee in Toma4. The
        // pair keeps only the pointer to the name, so names must outlive the list, as string
        // literals do.
        if (!achou)
            c.emplace_back(nome, valor);
    }
    cte::DocumentoCTe d;
    d.Movimento = Linha(c);
    d.NotasTransportadas = {Linha({{"ChaveNFE", "31240144555666000199550010000045671000045678"}}),
                            Linha({{"ChaveNFE", "31240144555666000199550010000045681000045683"}})};
    // The first instalment is worth 0 and must not appear in the text; the other two, of 750.00
    // each, add up to the 1500.00 of the service.
    d.Vencimentos = {Linha({{"nDup", "1231"}, {"dVenc", "2024-02-15"}, {"vDup", "0.00"}, {"ValorDup", "0"}}),
                     Linha({{"nDup", "123-1"}, {"dVenc", "2024-02-15"}, {"vDup", "750.00"}, {"ValorDup", "750"}}),
                     Linha({{"nDup", "123-2"}, {"dVenc", "2024-03-15"}, {"vDup", "750.00"}, {"ValorDup", "750"}})};
    return d;
}

// The consignee as taker, a base reduction, a recipient abroad, no billing, the carrier's own
// vehicle and no dangerous goods.
inline Colunas Toma4() {
    // The reduction of 20% takes the base from 1500.00 to 1200.00, and the 12% left unchanged in
    // the base document gives 144.00. The recipient's town code and postcode are null because the
    // address is abroad.
    return {{"toma", "4"}, {"CNPJToma", "55666777000188"}, {"IEToma", "0012345670012"}, {"xNomeToma", "Consignatária Gama Ltda"},
            {"xFantToma", "Gama"}, {"foneToma", QString()}, {"xLgrToma", "Rua Dois"}, {"nroToma", "20"}, {"xCplToma", QString()},
            {"xBairroToma", "Industrial"}, {"cMunToma", "3118601"}, {"xMunToma", "Contagem"}, {"CEPToma", "32210000"},
            {"UFToma", "MG"}, {"cPaisToma", "1058"}, {"xPaisToma", "Brasil"}, {"emailToma", "gama@gama.com.br"},
            {"CST", "20"}, {"pRedBC", "20.00"}, {"vBC", "1200.00"}, {"vICMS", "144.00"},
            {"UFdest", "EX"}, {"cMundest", QString()}, {"xMundest", "Buenos Aires"}, {"CEPdest", QString()},
            {"cPaisdest", "639"}, {"xPaisdest", "Argentina"}, {"Sitpgto", "A"}, {"tpProp", "P"}, {"nONU", QString()}};
}

} // namespace testcte
