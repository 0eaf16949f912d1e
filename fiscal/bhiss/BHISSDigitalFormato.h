#pragma once
// The data form of the BH ISS Digital file model (PARFN.ModeloBHISSDigital): the datasets the
// model may use (the branch's head, the rendered notes E with their deductions D, the services
// taken R, the self-employed hired L) and the model's built-in bands, one text a record. The
// lines it prints are kept in `Linhas`; the program writes no file of them.
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"

#include <QDate>
#include <QStringList>

#include <span>

namespace fiscal {

// A field of a built-in record: the report expression of its value, its width and how it is
// filled ('Z' zeros on the left, 'R' zeros on the right, 'E' blanks on the left, ' ' blanks on
// the right).
struct TCampoBHISS {
    const char *Expressao;
    int Largura;
    char Preenchimento;
};
struct TRegistroBHISS {
    const char *Banda;   // the master band, over the dataset "frp" + its name
    const char *Dados;
    std::span<const TCampoBHISS> Campos;
    int Largura() const;
};
// The five records of the built-in model: H, E, D, R, L.
std::span<const TRegistroBHISS> RegistrosBHISSDigital();

class TBHISSDigitalFormato : public TVisualizacaoDeRelatorio {
    Q_OBJECT
public:
    explicit TBHISSDigitalFormato(QWidget *dono = nullptr);

    db::Dataset &Header;
    db::Dataset RegistroE{QStringLiteral("RegistroE")};
    db::Dataset RegistroD{QStringLiteral("RegistroD")};
    db::Dataset RegistroR{QStringLiteral("RegistroR")};
    db::Dataset RegistroL{QStringLiteral("RegistroL")};
    db::Dataset Parametros{QStringLiteral("Parametros")};
    QStringList Linhas;

    // The built-in model: a master band a record with its one text.
    void MontarModeloPadrao();
    // The datasets of a branch and period, opened.
    void AbrirConjuntos(const QString &filial, const QDate &inicio, const QDate &fim);
    // Prepares the report and keeps, in order, the text each band printed as its line.
    bool PrepararLinhas();
};

}
