#pragma once
// Images and files of documents, kept as rows of DocImagem and linked by ID_Imagem.
#include <QImage>
#include <QString>
#include <QStringList>

namespace db {
class Dataset;
class Field;
}

// The extensions shown as pictures.
QString ListaDeFiguras();
// True when "*." + the extension is one of ListaDeFiguras(), without regard to case.
bool EhFigura(const QString &extensao);
// IMGNAODISP: what a stored file that is not a picture shows (512 x 300).
QImage ImagemNaoDisponivel();

// The name of a row's temporary file: the title with characters a file name cannot hold
// replaced by "_" ("Imagem nº <id>" when empty), " (i<id>)", the suffix and the extension.
QString NomeDoArquivoDaImagem(const QString &titulo, int id, const QString &sufixo, const QString &extensao);
// Writes the bytes of the current DocImagem row into the private QVR temporary folder under
// NomeDoArquivoDaImagem, overwriting, and returns the full path.
QString ExtrairImagemParaArquivoTemporario(db::Dataset &dataset, const QString &sufixo);
// The picture of the current row, or the placeholder for a file that is not a picture.
// Raises EErro when a picture's bytes cannot be read.
void CarregarFiguraDoRegistro(db::Dataset &dataset, QImage &figura);
// Writes the row to a temporary file and opens it with the desktop's viewer. The viewer reads
// it after we return, so the file is removed when the program ends; returns its path.
QString AbrirImagemNoVisualizador(db::Dataset &dataset);

// A name in double quotes without them; any other text unchanged.
QString RemoverAspas(const QString &texto);

// Document columns that hold DocImagem.ID_Imagem; the modules that own the documents register
// theirs at start-up, so a row still linked is never deleted.
void RegistrarColunaDeImagem(const QString &tabela, const QString &coluna);
void RemoverColunaDeImagem(const QString &tabela, const QString &coluna);
QStringList ColunasDeImagem();  // "Tabela.Coluna"
// The registered columns ("Tabela.Coluna") with a row that links `id`.
QStringList DocumentosQueUsamImagem(int id);
// Deletes DocImagem row `id` on Empresa. Refuses with EErro while a registered document column,
// or `campoAberto` (the document being edited), still links it.
void ExcluirDocImagem(int id, const db::Field *campoAberto = nullptr);

// Puts the field's dataset in edit mode when it is not editing yet and writes `valor`;
// never posts: saving the document is its window's business.
void GravarCampoDeImagem(db::Field &campo, const QVariant &valor);
