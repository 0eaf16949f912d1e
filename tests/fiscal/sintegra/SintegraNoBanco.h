#pragma once
// A company for the Sintegra files: two partners (a company of SP, a person of MG), the
// documents' fiscal models, its branches and depots, and the options of March 2026 for branch
// 01, the file in a folder of its own.
#include "ArquivoGerado.h"
#include "fiscal/sintegra/ArquivoFiscalGerar.h"
#include "fiscal/sintegra/ConsultasDoSintegra.h"
#include "support/ModuloConectado.h"

#include <QTemporaryDir>

class SintegraNoBanco : public ModuloConectado {
protected:
    // The DOCUMENT, FILIAL and LOCAL rows, as the values of their inserts.
    void Preparar(const char *documentos, const char *filiais, const char *locais)
    {
        ModuloConectado::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        for (const QString &sql : {
                 QString::fromUtf8("insert into CADASTRO (NUMCAD, NOMECAD, CGCCPF, INSCEST, ESTADO) values "
                                   "(7, 'Fornecedora Sete', '11222333000181', '0620001234', 'SP'), (8, 'Maria Cliente', '12345678909', '', 'MG')"),
                 QStringLiteral("insert into DOCUMENT (CODDOC, DESCDOC, MODFISCAL) values ") + QString::fromUtf8(documentos),
             })
            ASSERT_TRUE(ModuloDados->ExecutarSQL(sql, false, &ModuloDados->Geral));
        for (const QString &sql : {
                 QStringLiteral("delete from FILIAL"),
                 QStringLiteral("insert into FILIAL (FILIAL, DESCFIL, ESTAB, INCEST, ENDERECO, NUMERO, COMPLEMENT, BAIRRO, CEP, CIDADE, ESTADO, "
                                "TELEFONE, FAX, CONTATO) values ") + QString::fromUtf8(filiais),
                 QString::fromUtf8("update PEMPRESA set CGC = '12345678000191', RAZAO_SOC = 'Tessela Comércio de Peças Ltda'"),
                 QStringLiteral("insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ") + QString::fromUtf8(locais),
             })
            ModuloDados->Empresa.execute(sql);
        opcoes.DataInicial = QDate(2026, 3, 1);
        opcoes.DataFinal = QDate(2026, 3, 31);
        opcoes.Filial = QStringLiteral("01");
        opcoes.Natureza = fiscal::NaturezasDasOperacoes()[2];
        opcoes.Finalidade = fiscal::FinalidadesDoArquivo()[0];
        opcoes.Conteudo = fiscal::ConteudosDoArquivo()[0];
        opcoes.Arquivo = pastaDosArquivos.filePath(QStringLiteral("SINTEGRA.TXT"));
    }

    QTemporaryDir pastaDosArquivos;
    fiscal::TOpcoesDoSintegra opcoes;
};
