#pragma once
// The numbered default fields a copy's text layout reads from a detail: the first nine rows of
// the detail, each column as a field named by its prefix and the row's number.
#include "Repositorio/reports/ImpressaoDeFTO.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"

#include <QDate>
#include <QString>

#include <memory>
#include <vector>

namespace sf::fto {

struct ColunaFTO {
    const char *Prefixo; // at most nine characters, so the row's number fits ten
    char Tipo;
    int Tamanho, Decimais;
    const char *Coluna;
};
inline constexpr int kLinhasFTO = 9;

template <size_t N>
void CriarCamposFTO(std::vector<std::unique_ptr<CampoPadrao>> &lista, const ColunaFTO (&colunas)[N])
{
    for (int n = 1; n <= kLinhasFTO; ++n)
        for (const ColunaFTO &c : colunas)
            lista.push_back(std::make_unique<CampoPadrao>(c.Tipo, c.Tamanho, c.Decimais, QString::fromLatin1(c.Prefixo) + QString::number(n)));
}

// The first nine rows; past the last, empty texts, zeros and an empty date.
template <size_t N>
void PreencherCamposFTO(ImpressaoDeFTO &job, const QString &alias, db::Dataset &d, const ColunaFTO (&colunas)[N])
{
    if (!d.isActive())
        d.open();
    d.first();
    for (int n = 1; n <= kLinhasFTO; ++n) {
        for (const ColunaFTO &c : colunas) {
            CampoPadrao *campo = job.ObterCampoPadrao(alias, QString::fromLatin1(c.Prefixo) + QString::number(n));
            const db::Field *f = d.eof() ? nullptr : d.findField(QString::fromLatin1(c.Coluna));
            const bool vazio = !f || f->isNull();
            switch (c.Tipo) {
            case 'N': campo->Valor = vazio ? 0.0 : f->asFloat(); break;
            case 'D': campo->Valor = vazio ? QVariant(QDate()) : QVariant(f->asDateTime().date()); break;
            default: campo->Valor = vazio ? QString() : f->asString();
            }
        }
        if (!d.eof())
            d.next();
    }
}

} // namespace sf::fto
