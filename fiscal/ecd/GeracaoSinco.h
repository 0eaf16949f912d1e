#pragma once
// The four Sinco files of a period ("Plano.txt", "CentrosDeCusto.txt", "Balancete.txt",
// "Lancamentos.txt"): fixed-width lines of fields laid out by tables of {position, width,
// alignment, fill}, from the preparation every accounting file shares, written as one set.
#include "fiscal/ecd/GeracaoECD.h"
#include "fiscal/ecd/PreparacaoContabil.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

namespace fiscal::ecd {

enum class TAlinhamentoSinco { Direita, Esquerda };
// A field: its name, first position (from 1), width, alignment and fill; an amount is never cut.
struct TCampoSinco {
    const char *Nome;
    int Posicao, Largura;
    TAlinhamentoSinco Alinhamento;
    QChar Preenchimento;
    bool Quantia = false;
};
struct TLeiauteSinco {
    const char *Arquivo;
    std::vector<TCampoSinco> Campos;
    int Largura() const;
};
// The four layouts in the run's order: 5 fields of 110, 3 of 81, 8 of 106, 9 of 284.
const std::vector<TLeiauteSinco> &LeiautesSinco();
// One line: each value aligned and filled to its width; a text longer than its field keeps its
// first characters; an amount that does not fit, or carries a sign, raises naming file and field.
QString LinhaSinco(const TLeiauteSinco &leiaute, const QStringList &valores);
// An amount in hundredths, digits only ("2048,75" is 204875); raises on a negative one.
QString CentesimosSinco(qint64 centavos, const char *arquivo, const char *campo);
// The file's full name in the folder (a separator added when it lacks one).
QString CaminhoDoArquivoSinco(const QString &pasta, const QString &nome);

struct TOpcoesSinco {
    QDate DataIni, DataFim;
    QString Pasta;
};
QString VerificarOpcoesSinco(const TOpcoesSinco &opcoes);

// The four files' bytes for the period; raises on a database error, on a period over two plans
// and on an amount its field cannot hold.
std::vector<QByteArray> MontarArquivosSinco(db::Connection &conexao, const TOpcoesSinco &opcoes);
// The four written as a set: all or, when one cannot be written, none changed.
void GravarArquivosSinco(const QString &pasta, const std::vector<QByteArray> &conteudos);
// A whole run: "Arquivos gerados com sucesso!", or "Os arquivos não foram gerados: " and the reason.
TResultadoECD ExecutarExportacaoSinco(db::Connection &conexao, const TOpcoesSinco &opcoes);

}
