#pragma once
// The NF-e issuing desk opened as an operator does: "Estoque", "Movimento" > "Nota Fiscal
// Eletrônica V4.0" > "Geração...", the branch "07" typed and left by Tab, the list checked.
#include "operador/Operador.h"

#include "Repositorio/core/Segredos.h"
#include "nfe/servico/ServicoNFe.h"
#include "nfe/support/CertificadoDeTeste.h"
#include "platform/db/Param.h"

#include <QAbstractItemView>
#include <QFile>

namespace operador {

class SuiteDoBalcaoDaNota : public SuiteConectada {
protected:
    // Branch "07" in SP on the homologation environment with the holder's certificate in a file
    // and its password enciphered, its local "077", the client 9001 and the document "NFE".
    void FilialSeteComCertificado(const QString &pastaDasAutorizadas = {})
    {
        const auto &certificado = testsupport::CertificadoDoTitular();
        const QString arquivo = tmp.caminho(QStringLiteral("filial07.pfx"));
        QFile p12(arquivo);
        ASSERT_TRUE(p12.open(QIODevice::WriteOnly));
        p12.write(certificado.Pkcs12);
        p12.close();
        Executar(QStringLiteral("insert into FILIAL (FILIAL, DESCFIL, ESTADO, ESTAB, NumeroNFE, AmbienteNFe20) values ('07', 'Filial Sete', 'SP', '77', 120, '2')"));
        db::Params p;
        p.add(db::Param(QStringLiteral("Arquivo"))).setValue(arquivo);
        p.add(db::Param(QStringLiteral("Senha"))).setValue(CifrarSegredo(certificado.Senha));
        if (pastaDasAutorizadas.isEmpty()) {
            Executar(QStringLiteral("update FILIAL set CertificadoDigital = :Arquivo, SenhaCertificado = :Senha where FILIAL = '07'"), p);
        } else {
            p.add(db::Param(QStringLiteral("Pasta"))).setValue(pastaDasAutorizadas);
            Executar(QString::fromUtf8("update FILIAL set CertificadoDigital = :Arquivo, SenhaCertificado = :Senha, [DiretórioAutorizadas20] = :Pasta "
                                       "where FILIAL = '07'"),
                     p);
        }
        Executar(QString::fromUtf8("insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('077', 'Depósito Sete', '07')"));
        Executar(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD, CGCCPF) values (9001, 'Silva & Filhos', '12345678000195')"));
        Executar(QString::fromUtf8("insert into DOCUMENT (CODDOC, DESCDOC, MODFISCAL) values ('NFE', 'Nota fiscal eletrônica', '55')"));
    }

    // Leaves the desk in janela and its list, of the given rows, in grade.
    void AbrirOBalcao(int linhas)
    {
        EscolherSistema(QStringLiteral("Estoque"));
        const QString titulo = QString::fromUtf8("Geração de Nota Fiscal Eletrônica V4.00 - DLL Versão ") + nfe::VersaoDoServicoNFe();
        janela = Abrir(*principal, QStringLiteral("Movimento"), {QString::fromUtf8("Nota Fiscal Eletrônica V4.0"), QString::fromUtf8("Geração...")},
                       titulo);
        ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
        Ativar(janela);
        Preencher(janela, QStringLiteral("Filial"), QStringLiteral("07"));
        Tecla(Qt::Key_Tab);
        respostas.Concluir();
        grade = Grade(janela);
        ASSERT_NE(grade, nullptr);
        ASSERT_EQ(grade->model()->rowCount(), linhas) << respostas.TextosMostrados().join(u'\n').toStdString();
    }

    QWidget *janela = nullptr;
    QAbstractItemView *grade = nullptr;
};

} // namespace operador
