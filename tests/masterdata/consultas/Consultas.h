/*
 * Sets up the shared ground for the label and student sheet tests, which derive from the class
 * here. Customisation and masterdata registration are put in force before the main window opens,
 * and rows are then written straight to the two connections of ModuloDados. The registration table
 * goes through Geral, the customer, supplier and contact tables through Empresa, tied together by
 * the registration number. The rows are loaded only when a test calls for them, so a test can
 * start from tables without them.
 */
#pragma once
// The lookups, labels and student sheet on a real main window connected to a new server
// folder, with customers, suppliers and their contacts.
#include "support/JanelaConectada.h"

#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"
#include "masterdata/RegistroMasterdata.h"
#include "platform/report/Prepared.h"

#include <QApplication>

class Consultas : public JanelaConectada {
protected:
    void SetUp() override
    {
        JanelaConectada::SetUp();
        // Set before abrir(), so that the window already opens with it in force. TearDown undoes
        // it.
        DefinirPersonalizacaoCliente(10, true);
        RegistrarMasterdata();
        abrir();
        // The SQL helpers below dereference ModuloDados. A fatal failure here makes GoogleTest
        // skip the test body, so they are not reached with a null pointer.
        ASSERT_NE(ModuloDados, nullptr) << mostrado().toStdString();
    }
    void TearDown() override
    {
        // The base class finishes first, with the customisation still on. Switching it off
        // afterwards keeps it from reaching the next test in the same process.
        JanelaConectada::TearDown();
        DesligarTodasAsPersonalizacoes();
    }

    static void empresa(const QString &sql) { ModuloDados->Empresa.execute(sql); }
    static void geral(const QString &sql) { ModuloDados->Geral.execute(sql); }

    // Customers 10 "Alfa Comércio" (seller 30) and 11 "Beta Ltda"; supplier 20 "Gama
    // Indústria"; 12 "Delta" is both. Alfa has two contacts, one without a street; Gama one;
    // Beta and Delta none.
    void cadastros()
    {
        // Vera (30) gets a registration but no CLIENTE or FORNEC row. She is therefore absent from
        // the contact labels, yet counts as the fifth registration when the registration labels
        // run without a class.
        geral(QStringLiteral(
            "insert into CADASTRO (NUMCAD, NOMECAD, IDENT, CGCCPF, ENDERECO, NUMERO, BAIRRO, CIDADE, ESTADO, CEP, PAIS, "
            "TELEFONE, EMAIL) values "
            "(10, 'Alfa Comércio', 'ALFA', '11222333000181', 'Rua A', '10', 'Centro', 'Belo Horizonte', 'MG', '30110000', "
            "'Brasil', '3133330000', 'alfa@exemplo.com'), "
            "(11, 'Beta Ltda', 'BETA', '22333444000150', 'Rua B', '20', 'Savassi', 'Belo Horizonte', 'MG', '30140000', "
            "'Brasil', null, null), "
            "(12, 'Delta', 'DELTA', null, 'Rua D', '40', 'Funcionários', 'Contagem', 'MG', '32000000', 'Brasil', null, null), "
            "(20, 'Gama Indústria', 'GAMA', '33444555000120', 'Av. G', '30', 'Industrial', 'Betim', 'MG', '32600000', "
            "'Brasil', null, null), "
            "(30, 'Vera Vendedora', 'VERA', null, null, null, null, null, null, null, null, null, null)"));
        empresa(QStringLiteral("insert into CLIENTE (CLIENTE, SIGLACLI, Relacionamento, CLASSIFIC, Vendedor, RAMO, ENDCOB, "
                               "CIDADECOB, ANOTACOES) values "
                               "(10, 'ALF', 'C', 'A', 30, 'Varejo', 'Rua da Cobrança', 'Belo Horizonte', 'bom pagador'), "
                               "(11, 'BET', 'P', 'B', null, null, null, null, null), "
                               "(12, 'DEL', null, null, null, null, null, null, null)"));
        // Delta's acronym here is DLF while CLIENTE has DEL, so a row shows which of the two
        // tables it came from.
        empresa(QStringLiteral("insert into FORNEC (FORNECEDOR, SIGLAFOR, SegmentodeMercado, CODBANCO, NUMAGENCIA, "
                               "FormaPagamento, QualifISO9001, QualifIndicação, QualifObservação) values "
                               "(20, 'GAM', 'Metalurgia', '001', '1234', '2', 'S', 'N', 'visitado em março'), "
                               "(12, 'DLF', null, null, null, null, 'N', 'S', null)"));
        empresa(QStringLiteral("insert into CONTATOS (Numcad, Nome, Cargo, Setor, Logradouro, Numero, Bairro, Cidade, "
                               "Estado, CEP, Datnasc) values "
                               "(10, 'Carlos', 'Gerente', 'Compras', 'Rua do Contato', '5', 'Barro Preto', "
                               "'Belo Horizonte', 'MG', '30180000', '1980-03-15'), "
                               "(10, 'Denise', 'Analista', 'Financeiro', null, null, null, 'Nova Lima', 'MG', "
                               "'34000000', '1985-12-02'), "
                               "(20, 'Eduardo', 'Vendedor', 'Comercial', 'Rua E', '7', 'Jardim', 'Betim', 'MG', "
                               "'32600100', null)"));
    }
};
