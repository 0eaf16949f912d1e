#pragma once
// The payables text file made into common payable documents: each document of the file saved
// alone by the financial-document editor, run hidden, as if an operator had typed it; a document
// refused is listed and the others are saved.
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <functional>

#include <vector>

namespace dbtools {

// One line of the result list: the message, then the document's values in the list's columns.
struct TLinhaDaImportacaoAPagar {
    QString Mensagem;
    bool Gravado = false;
    qint64 Numint = 0;
    QVariant Emissao, Local, Coddoc, Numdoc, Serdoc, Fornecedor, Valor, Historico, Conta;
    int Linha = 0;   // the header's (or the refused record's) line in the file
};

struct TResultadoDaImportacaoAPagar {
    std::vector<TLinhaDaImportacaoAPagar> Linhas;
    int Gravados = 0;
    bool Erros = false;
    bool Cancelada = false;   // stopped before a document; those saved stay
};

// What the progress window gives a run; every member may be left empty.
struct TAndamentoAPagar {
    std::function<void(int linhas)> Maximo;                         // documents and refused records
    std::function<void(const TLinhaDaImportacaoAPagar &)> Linha;    // each line as it comes
    std::function<bool()> Cancelado;                                // asked before each document
};

inline constexpr const char *kTipoContasAPagarTexto = "CPTXT";
inline const char *const kImportadoComSucesso = "Registro Importado com sucesso!";

// Reads the whole file and stops, writing nothing, on a line the layout refuses or a file
// already imported (its digest). Then each document is saved in its own transaction; the file's
// digest is kept once one document was saved, so the same file is refused afterwards.
// A cancel stops before the next document.
TResultadoDaImportacaoAPagar ImportarContasAPagar(const QString &arquivo, const QString &operador,
                                                  const TAndamentoAPagar &andamento = {});

// A result line's texts in the list's columns, the message first.
QStringList TextosDaLinha(const TLinhaDaImportacaoAPagar &l);

// "Banco de Dados" > "Iniciar" > "Importação...".
bool AbrirImportacaoDados();
void RegistrarImportacaoDados();

}
