#pragma once
// The payables text file read whole before anything is written: its fixed-width records (1
// header, 2 apportionment, 3 instalment) by the tables of their fields, and the documents they
// group into, with the category lines summed from the apportionments.
#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace dbtools {

enum class ETipoDoCampoTexto { Texto, Numero, Data, DataOpcional, Valor };

// One field of a record: its staged name, first position (from 1), length and kind.
struct TCampoDoArquivoTexto {
    const char *Nome;
    int Inicio;
    int Tamanho;
    ETipoDoCampoTexto Tipo;
};
const std::vector<TCampoDoArquivoTexto> &CamposDoCabecalho();       // kind 1, 184 characters
const std::vector<TCampoDoArquivoTexto> &CamposDoRateio();          // kind 2, 57 characters
const std::vector<TCampoDoArquivoTexto> &CamposDaParcela();         // kind 3, 134 characters

// One staged record: its kind, its group (the headers read so far) and its fields. A number or
// amount of 0, and a competence date of "00000000", are left out (null).
struct TRegistroDoArquivoTexto {
    int Linha = 0;
    int Registro = 0;
    int Controle = 0;
    QVariantMap Campos;
};

// The file's lines staged; a line that is empty or not of kind 1, 2 or 3, a field cut short,
// a blank or non-numeric number, an impossible date or a malformed amount raises, naming the
// line, before any document.
std::vector<TRegistroDoArquivoTexto> LerArquivoDeContasAPagar(const QByteArray &conteudo);

// A document as the editor receives it: the header's master columns in the order they are
// written, its instalments, its cost-centre lines and one category line per account with the
// sum of its apportionments.
struct TLinhaDoDocumento {
    QVariantMap Valores;
};
struct TDocumentoAPagar {
    int Controle = 0;
    int Linha = 0;                               // the header's line
    std::vector<std::pair<QString, QVariant>> Mestre;
    std::vector<TLinhaDoDocumento> Parcelas, CentrosDeCusto, Categorias;
};
// A record that makes no document, and why.
struct TRegistroRecusado {
    int Linha = 0;
    QString Mensagem;
};
struct TDocumentosDoArquivo {
    std::vector<TDocumentoAPagar> Documentos;
    std::vector<TRegistroRecusado> Recusados;
};
// A header numbered 0 is refused ("O Número do documento é obrigatório.") and the records of
// its group are listed, never added to the document before; so are records before the first
// header.
TDocumentosDoArquivo DocumentosDoArquivo(const std::vector<TRegistroDoArquivoTexto> &registros);

}
