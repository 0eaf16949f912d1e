#pragma once
// The NFC-e's QR code, version 2 of the layout: its address with the hash made with the branch's
// taxpayer security code (CSC), the infNFeSupl group that carries it, and its picture.
#include <QByteArray>
#include <QString>

namespace nfe {

struct DadosDoQrCode {
    QString Chave;       // 44 digits
    QString Ambiente;    // tpAmb
    QString TipoEmissao; // tpEmis: 9 (offline contingency) adds day, total and digest
    QString DiaEmissao;  // the day of dhEmi, two digits
    QString ValorTotal;  // vNF as written
    QByteArray DigestValue; // of the signed infNFe, as written (base64)
    QString IdToken;     // TokenCSC: written without leading zeros
    QString CSC;
};

// "<page>?p=<key>|2|<tpAmb>|<token>|<hash>" online, or with "<day>|<vNF>|<digest in hex>|"
// before the token offline; the hash is the upper-case hex SHA-1 of the parameters followed by
// the CSC. Raises EErro when the CSC or its identifier is missing.
QString UrlDoQrCodeNFCe(const QString &pagina, const DadosDoQrCode &dados);

// The infNFeSupl group placed after infNFe (before its signature when there is one).
QByteArray ComInfNFeSupl(const QByteArray &nfe, const QString &qrCode, const QString &urlChave);

// The QR code as a PNG picture, `escala` pixels a module, drawn by libzint.
QByteArray ImagemDoQrCode(const QString &conteudo, int escala = 5);

} // namespace nfe
