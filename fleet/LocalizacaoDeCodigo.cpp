/*
 * Runs the shared grid dialog for one read-only code search, clearing its settings before and
 * after.
 */
#include "fleet/LocalizacaoDeCodigo.h"

#include "Repositorio/forms/grade/EdicaoTabelaEmGrid.h"

#include <QLineEdit>

bool LocalizarCodigo(QLineEdit *codigo, const TConsultaDoCodigo &consulta)
{
    TEdicaoTabelaEmGrid &grade = ObterEdicaoTabelaEmGrid();
    grade.Encerrar();
    grade.Consulta = consulta.comando;
    grade.CamposSomenteLeitura = QStringLiteral("*");
    grade.Parametros = consulta.parametros;
    // The destructor clears the shared dialog on every exit, even an exception, after the result
    // is computed.
    struct Encerrar {
        TEdicaoTabelaEmGrid &g;
        ~Encerrar() { g.Encerrar(); }
    } encerrar{grade};
    return grade.SelecionarPorSQL(QString(), codigo, consulta.titulo, consulta.campo);
}
