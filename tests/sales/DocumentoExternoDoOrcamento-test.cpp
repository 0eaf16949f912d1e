// The quote's external document: imported, edited by a word processor that gets the file as
// its one argument, and deleted, on a real quote row.
#include "sales/DocumentoExternoDoOrcamento.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "support/ModuloConectado.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace documento_externo_teste {

// Drives the document window against a single quote row that stays in edit mode from the set-up to
// the last line of the test, so each step is checked on the live field and not on a saved row.
// Shell scripts in the temporary folder play the word processor. Each one first notes the path it
// was given in a file named argumento, which lets the test examine that path after the program has
// ended. The steps build on each other: the edits need the imported document, and the failing edit
// needs the text left by the good one.
class DocumentoExternoNoBanco : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        ASSERT_TRUE(ModuloDados->ExecutarSQL(QStringLiteral("insert into [Orçamento] (NUMORC) values (1)"), false, &ModuloDados->Empresa));
        orcamento.setConnection(&ModuloDados->Empresa);
        orcamento.setSql(QStringLiteral("select NUMORC, [OrçamentoExterno] from [Orçamento] where NUMORC = 1"));
        orcamento.open();
        orcamento.edit();
    }
    // A word processor of the test: a shell script that does `corpo` with the document in $1.
    QString Programa(const QString &nome, const QString &corpo)
    {
        const QString caminho = tmp.caminho(nome);
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        // printf writes the path without a line break, so reading argumento back gives exactly the
        // file name passed. The body runs last, which makes its exit code the script's own.
        f.write(("#!/bin/sh\nprintf '%s' \"$1\" > '" + tmp.caminho(QStringLiteral("argumento")) + "'\n" + corpo + "\n").toUtf8());
        // Closed before use: the text must be flushed, and Linux will not run a file still open
        // for writing.
        f.close();
        // A newly created file is not executable, so the owner's bit is added to the permissions
        // it has.
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
        return caminho;
    }
    db::Field &Documento() { return orcamento.fieldByName(QStringLiteral("OrçamentoExterno")); }
    db::Dataset orcamento{QStringLiteral("Orcamento")};
    ui::RecordingPresenter presenter;
};

TEST_F(DocumentoExternoNoBanco, ImportarEditarEExcluir)
{
    TEdicaoOrcamentoExterno janela(nullptr, Documento());
    EXPECT_EQ(janela.windowTitle(), QStringLiteral("Orçamento Externo"));
    EXPECT_FALSE(janela.btnImportar->isHidden());
    EXPECT_TRUE(janela.btnEditar->isHidden()) << "without a document only the import";
    EXPECT_TRUE(janela.btnExcluir->isHidden());

    const QString origem = tmp.caminho(QStringLiteral("proposta.doc"));
    {
        QFile f(origem);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("proposta\n");
    }
    janela.edtArquivoASerImportado->setText(origem);
    janela.btnImportarClick();
    EXPECT_EQ(Documento().asBytes(), QByteArray("proposta\n"));
    EXPECT_TRUE(janela.btnImportar->isHidden()) << "edit and delete at once";
    EXPECT_FALSE(janela.btnEditar->isHidden());

    // a clean exit brings the edited file back; its private folder is gone afterwards
    janela.edtCaminhoDoWord->setText(Programa(QStringLiteral("editor-bom"), QStringLiteral("echo editado >> \"$1\"")));
    janela.EditarDocumento();
    // The script only appends: the first line shows the document was written out before the
    // program ran, the second that the file was read back afterwards.
    EXPECT_EQ(Documento().asBytes(), QByteArray("proposta\neditado\n"));
    QFile argumento(tmp.caminho(QStringLiteral("argumento")));
    ASSERT_TRUE(argumento.open(QIODevice::ReadOnly));
    const QFileInfo passado(QString::fromUtf8(argumento.readAll()));
    // The name comes from the quote's number, 1 here, and not from the imported proposta.doc.
    EXPECT_EQ(passado.fileName(), QStringLiteral("ORC1.doc"));
    EXPECT_FALSE(passado.dir().exists()) << "the temporary folder is removed";

    // exit code 1 keeps the document and reports the code after the error output
    janela.edtCaminhoDoWord->setText(Programa(QStringLiteral("editor-ruim"),
                                              QStringLiteral("echo estragado > \"$1\"; echo falhou >&2; exit 1")));
    // This script overwrites the document before it exits with 1, so the unchanged field below
    // shows that a failed run's file is not taken back.
    try {
        janela.EditarDocumento();
        // Reached only when nothing was thrown; it records the failure and lets the remaining
        // checks run.
        ADD_FAILURE() << "no error";
    } catch (const EErro &e) {
        EXPECT_TRUE(e.Mensagem().startsWith(QStringLiteral("falhou"))) << e.Mensagem().toStdString();
        EXPECT_TRUE(e.Mensagem().endsWith(QStringLiteral("[Exit code=1]"))) << e.Mensagem().toStdString();
    }
    EXPECT_EQ(Documento().asBytes(), QByteArray("proposta\neditado\n"));

    janela.btnExcluirClick();
    // Deleting leaves the field null, not an empty document, and the import is offered again.
    EXPECT_TRUE(Documento().isNull());
    EXPECT_FALSE(janela.btnImportar->isHidden());
    orcamento.post();
}

}
