#pragma once
// dBASE III tables written the way the former system kept them, for the tests of the imports:
// character fields in code page 850, numbers as text, binary doubles as their 8 bytes.
#include "platform/xbase/Dbf.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QVariant>
#include <QtEndian>

#include <cstring>
#include <vector>

namespace teste {

struct CampoDbf {
    const char *nome;
    char tipo;   // 'C', 'N', 'D', or 'B' for an 8-byte binary double
    int tamanho;
    int decimais = 0;
};

struct RegistroDbf {
    std::vector<QVariant> valores;   // in the fields' order; a QByteArray is written as it is
    bool excluido = false;
};

// `pagina` 0 leaves the header's language driver blank and writes code page 850, as the former
// system did; another page is named in the header and the text written in it.
inline QByteArray ConteudoDbf(const std::vector<CampoDbf> &campos, const std::vector<RegistroDbf> &registros,
                              int pagina = 0)
{
    int tamanho = 1;
    for (const CampoDbf &c : campos)
        tamanho += c.tamanho;
    const int cabecalho = 32 + 32 * int(campos.size()) + 1;
    QByteArray b(32, '\0');
    b[0] = 0x03;
    b[1] = char(105);
    b[2] = 3;
    b[3] = 15;
    qToLittleEndian<quint32>(quint32(registros.size()), b.data() + 4);
    qToLittleEndian<quint16>(quint16(cabecalho), b.data() + 8);
    qToLittleEndian<quint16>(quint16(tamanho), b.data() + 10);
    b[29] = char(xbase::driverOfCodePage(pagina));
    for (const CampoDbf &c : campos) {
        QByteArray d(32, '\0');
        std::memcpy(d.data(), c.nome, std::min<size_t>(10, std::strlen(c.nome)));
        d[11] = c.tipo;
        d[16] = char(c.tamanho);
        d[17] = char(c.decimais);
        b += d;
    }
    b += '\r';
    for (const RegistroDbf &r : registros) {
        QByteArray linha(1, r.excluido ? '*' : ' ');
        for (size_t i = 0; i < campos.size(); ++i) {
            const CampoDbf &c = campos[i];
            const QVariant v = i < r.valores.size() ? r.valores[i] : QVariant();
            QByteArray campo;
            if (v.typeId() == QMetaType::QByteArray)
                campo = v.toByteArray();
            else if (c.tipo == 'B') {
                campo = QByteArray(8, '\0');
                qToLittleEndian<double>(v.toDouble(), campo.data());
            } else if (c.tipo == 'N')
                campo = xbase::formatNumber(v.toDouble(), c.tamanho, c.decimais).toLatin1();
            else
                campo = xbase::toCodePage(pagina ? pagina : 850, v.toString());
            campo = campo.leftJustified(c.tamanho, ' ', true);
            linha += campo;
        }
        b += linha;
    }
    b += char(0x1A);
    return b;
}

inline void GravarDbf(const QString &caminho, const std::vector<CampoDbf> &campos, const std::vector<RegistroDbf> &registros,
                      int pagina = 0)
{
    QFile f(caminho);
    if (f.open(QIODevice::WriteOnly))
        f.write(ConteudoDbf(campos, registros, pagina));
}

// The two files of the former quotation maps.
inline const std::vector<CampoDbf> &CamposMapcot()
{
    static const std::vector<CampoDbf> c{{"NUMMAP", 'N', 8}, {"DATFECMAP", 'C', 8}, {"DATINIMAP", 'C', 8},
                                         {"LOCAL", 'C', 3},  {"OBSERVACAO", 'C', 40}, {"TAXA", 'B', 8}};
    return c;
}
inline const std::vector<CampoDbf> &CamposMapcotit()
{
    static const std::vector<CampoDbf> c{{"NUMMAP", 'N', 8}, {"NUMREF", 'N', 8}, {"COMPLEMENT", 'C', 30}, {"QTDE", 'B', 8}};
    return c;
}

}
